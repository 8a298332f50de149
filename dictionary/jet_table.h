#pragma once

#include <string>
#include <vector>

namespace quillon::jet {

// One table as read from a Jet file: every value as UTF-8 text, NULL and "" alike as "".
struct Table {
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;

    // Index of the named column (exact name), or -1.
    int columnIndex(const std::string& column) const {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i] == column)
                return static_cast<int>(i);
        return -1;
    }
};

} // namespace quillon::jet
