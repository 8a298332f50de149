#include "dictionary/jet_header.h"

#include <gtest/gtest.h>

using namespace quillon::jet;

namespace {
std::string fixture(const char* name) { return std::string(QUILLON_FIXTURES_DIR) + "/" + name; }
} // namespace

TEST(JetHeader, StoredPasswordsOfRealFiles) {
    struct Case { const char* file; const char* password; };
    for (auto c : {Case{"V2003_with-password.mdb", "password"},
                   Case{"V2000_with-password.mdb", "password"},
                   Case{"db-enc_rc4pages.mdb", ""},
                   Case{"testUnicodeCompV2003.mdb", ""},
                   Case{"adox_jet4_minimal.mdb", ""}}) {
        SCOPED_TRACE(c.file);
        JetHeader h = readHeader(fixture(c.file));
        EXPECT_EQ(h.version, JetVersion::Jet4);
        EXPECT_EQ(utf16ToUtf8(h.password), c.password);
    }
}

TEST(JetHeader, PageKeyOfAnEncodedFile) {
    EXPECT_EQ(readHeader(fixture("db-enc_rc4pages.mdb")).dbKey, 0xa7b773e0u);
    EXPECT_EQ(readHeader(fixture("V2003_with-password.mdb")).dbKey, 0u);
}
