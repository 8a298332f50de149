#include "jet_writer.h"

namespace quillon::jet {

void writeDatabase(const std::string& path, const TableData&, const WriteOptions&) {
    throw JetError(path + ": writing Jet databases is not available yet");
}

} // namespace quillon::jet
