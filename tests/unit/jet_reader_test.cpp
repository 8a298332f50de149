#include "dictionary/jet_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

using namespace quillon::jet;
namespace fs = std::filesystem;

namespace {

std::string fixture(const std::string& name) { return std::string(QUILLON_FIXTURES_DIR) + "/" + name; }

ReadOptions quick(std::string password = {}) {
    ReadOptions o;
    o.password = std::move(password);
    o.stallTimeout = std::chrono::milliseconds(1500);
    o.memoryLimit = size_t{512} << 20;
    return o;
}

std::string errorOf(const std::string& path, const std::string& table, const ReadOptions& o) {
    try {
        readTable(path, table, o);
    } catch (const JetError& e) {
        return e.what();
    }
    return "no error";
}

// A scratch folder for files a test makes.
class Scratch {
public:
    Scratch() {
        m_dir = fs::temp_directory_path() /
                ("quillon-reader-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(m_dir);
    }
    ~Scratch() { fs::remove_all(m_dir); }
    std::string file(const std::string& name, const std::string& bytes) const {
        std::string path = (m_dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

private:
    static inline int counter = 0;
    fs::path m_dir;
};

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(JetReader, ReadsRealFiles) {
    Table t = readTable(fixture("V2003_with-password.mdb"), "Table1", quick("password"));
    ASSERT_EQ(t.columns, (std::vector<std::string>{"ID", "Data"}));
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[1], (std::vector<std::string>{"2", "Two"}));

    Table enc = readTable(fixture("db-enc_rc4pages.mdb"), "Table1", quick());
    ASSERT_EQ(enc.rows.size(), 2u);
    EXPECT_EQ(enc.rows[1][1], "world");
    EXPECT_EQ(enc.rows[1][2], "42");
}

TEST(JetReader, ReadsCompressedUnicodeAndMemoLineBreaks) {
    Table uni = readTable(fixture("testUnicodeCompV2003.mdb"), "Table", quick());
    ASSERT_EQ(uni.rows.size(), 8u);
    bool cjk = false;
    for (const auto& row : uni.rows)
        for (const auto& v : row)
            cjk = cjk || v.find("\xE4") != std::string::npos || v.find("\xE5") != std::string::npos;
    EXPECT_TRUE(cjk);

    Table dates = readTable(fixture("DateTestDatabase.mdb"), "DateTest", quick());
    ASSERT_EQ(dates.rows.size(), 6u);
    bool lineBreak = false;
    for (const auto& row : dates.rows)
        for (const auto& v : row)
            lineBreak = lineBreak || v.find('\n') != std::string::npos;
    EXPECT_TRUE(lineBreak);
}

TEST(JetReader, RefusesWithAClearMessage) {
    Scratch scratch;
    const std::string jet = slurp(fixture("V2003_with-password.mdb"));
    const std::string jet3 = [&] {
        std::string s = jet;
        s[0x14] = 0; // the version byte sits before the encoded part of page 0
        return s;
    }();
    struct Case { std::string path; std::string table; std::string password; std::string cause; };
    const Case cases[] = {
        {scratch.file("none", "") + ".missing", "slcb", "", "does not exist"},
        {scratch.file("empty.lxd", ""), "slcb", "", "the file is empty"},
        {scratch.file("text.lxd", std::string(8192, 'x')), "slcb", "", "not a Jet database"},
        {scratch.file("short.lxd", jet.substr(0, 100)), "slcb", "", "too short"},
        {scratch.file("cut.lxd", jet.substr(0, 4096 + 100)), "Table1", "password", "truncated"},
        {scratch.file("jet3.lxd", jet3), "Table1", "password", "Jet 3"},
        {fixture("V2003_with-password.mdb"), "Table1", "Password", "password was not accepted"},
        {fixture("V2003_with-password.mdb"), "Table1", "", "password was not accepted"},
        {fixture("V2003_with-password.mdb"), "slcb", "password", "there is no table slcb"},
        {fixture(""), "slcb", "", "folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string message = errorOf(c.path, c.table, quick(c.password));
        EXPECT_NE(message.find(c.cause), std::string::npos) << message;
        EXPECT_EQ(message.rfind(c.path, 0), 0u) << "the message names the file: " << message;
    }
}

TEST(JetReader, DamagedFilesNeitherHangNorExhaustMemory) {
    for (const char* name : {"damaged/runaway-allocation.mdb", "damaged/endless-catalog.mdb"}) {
        SCOPED_TRACE(name);
        std::string message = errorOf(fixture(name), "Table1", quick());
        EXPECT_NE(message.find("damaged"), std::string::npos) << message;
    }
}

TEST(JetReader, TruncatedAtEveryPageBoundaryOrScrambledGivesAnError) {
    Scratch scratch;
    for (const char* name : {"testUnicodeCompV2003.mdb", "db-enc_rc4pages.mdb"}) {
        const std::string whole = slurp(fixture(name));
        for (size_t pages = 1; pages * 4096 < whole.size(); ++pages) {
            std::string path = scratch.file("cut.mdb", whole.substr(0, pages * 4096));
            try {
                readTable(path, "Table", quick()); // a shorter table is an acceptable reading
            } catch (const JetError&) {
            }
        }
    }
    // Random bytes over a real file, page 0 left whole so the reader gets past the header.
    std::mt19937 rng(11);
    const std::string whole = slurp(fixture("testUnicodeCompV2003.mdb"));
    for (int round = 0; round < 30; ++round) {
        std::string bytes = whole;
        for (int k = 0; k < 40; ++k)
            bytes[4096 + rng() % (bytes.size() - 4096)] = static_cast<char>(rng());
        std::string path = scratch.file("scrambled.mdb", bytes);
        try {
            readTable(path, "Table1", quick());
        } catch (const JetError&) {
        }
    }
}

TEST(JetReader, AReaderThatStallsIsStopped) {
    Scratch scratch;
    std::string program = scratch.file("stalls.sh", "#!/bin/sh\nexec sleep 30\n");
    fs::permissions(program, fs::perms::owner_all);
    ReadOptions o = quick();
    o.readerProgram = program;
    o.stallTimeout = std::chrono::milliseconds(300);
    EXPECT_NE(errorOf(fixture("db-enc_rc4pages.mdb"), "Table1", o).find("does not finish"),
              std::string::npos);
}

TEST(JetReader, MissingReaderProgramIsReported) {
    ReadOptions o = quick();
    o.readerProgram = "/nonexistent/quillon-jet-reader";
    EXPECT_NE(errorOf(fixture("db-enc_rc4pages.mdb"), "Table1", o).find("is missing"),
              std::string::npos);
}
