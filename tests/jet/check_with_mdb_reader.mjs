// Reads a database written by the Jet writer with mdb-reader, a reader independent of libmdb,
// and compares every row, every column, NULL against empty, with what the writer was given.
// Usage: node check_with_mdb_reader.mjs DATABASE EXPECTED.jsonl
import { readFileSync } from "node:fs";

const [databasePath, expectedPath] = process.argv.slice(2);
const problems = [];
function check(condition, message) {
    if (!condition) problems.push(message);
}
function finish() {
    if (problems.length === 0) return;
    console.error(`${databasePath}:\n  ` + problems.slice(0, 20).join("\n  "));
    if (problems.length > 20) console.error(`  … and ${problems.length - 20} more`);
    process.exit(1);
}

let MDBReader;
try {
    ({ default: MDBReader } = await import("mdb-reader"));
} catch {
    console.error("mdb-reader is missing: run `npm ci --prefix tests/jet` in the project folder");
    process.exit(1);
}

const [header, ...rowLines] = readFileSync(expectedPath, "utf8").split("\n").filter((l) => l);
const expected = JSON.parse(header);
const file = readFileSync(databasePath);
const reader = new MDBReader(file, { password: expected.password ?? undefined });

check(reader.getPassword() === expected.password,
    `stored password ${JSON.stringify(reader.getPassword())}, expected ${JSON.stringify(expected.password)}`);
// mdb-reader opens a Jet 4 file whatever password it is given and leaves the check to its
// caller, so a wrong password is refused the way the Jet engine refuses it: it is not the
// stored one.
for (const wrong of [`${expected.password ?? ""}x`, expected.password ? "" : "secret"]) {
    const stored = new MDBReader(file, { password: wrong }).getPassword() ?? "";
    check(stored !== wrong, `the wrong password ${JSON.stringify(wrong)} matches the stored one`);
}

check(JSON.stringify(reader.getTableNames()) === JSON.stringify([expected.table]),
    `user tables ${JSON.stringify(reader.getTableNames())}`);
const systemTables = reader.getTableNames({ normalTables: false, systemTables: true });
check(systemTables.includes("MSysObjects"), `system tables ${JSON.stringify(systemTables)}`);

const table = reader.getTable(expected.table);
const columns = table.getColumns();
check(JSON.stringify(columns.map((c) => [c.name, c.type])) ===
    JSON.stringify(expected.columns.map((c) => [c.name, c.type])),
    `columns ${JSON.stringify(columns.map((c) => [c.name, c.type]))}`);
check(table.rowCount === expected.rows, `row count ${table.rowCount}, expected ${expected.rows}`);
finish();

const rows = table.getData();
check(rows.length === rowLines.length, `${rows.length} rows read, ${rowLines.length} written`);
for (let r = 0; r < Math.min(rows.length, rowLines.length); ++r) {
    const want = JSON.parse(rowLines[r]);
    expected.columns.forEach((column, c) => {
        const got = rows[r][column.name];
        if (got === want[c]) return;
        const describe = (v) => (v === null ? "NULL" : `${v.length} characters`);
        let at = 0;
        while (got && want[c] && got[at] === want[c][at]) ++at;
        check(false, `row ${r + 1}, ${column.name}: read ${describe(got)}, written ${describe(want[c])}` +
            (got && want[c] ? `, first difference at character ${at}` : ""));
    });
}
finish();
console.log(`${databasePath}: ${rows.length} rows of ${columns.length} columns read back whole`);
