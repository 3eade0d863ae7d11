// The Parquet module beside DuckDB, the outside reader and writer.
//
// 1. DuckDB writes one table in every codec it offers, as format versions 1
//    and 2 (plain, dictionary, delta, byte-stream-split encodings; data
//    pages v1 and v2; several row groups), and `korvo run` reads each file
//    with _parquet.read: every value must match what DuckDB itself reads,
//    under the module's type mapping (dates as days, timestamps as
//    microseconds, decimals as unscaled ints, FLOAT widened to float).
// 2. `korvo run` writes files with _parquet.write, and DuckDB reads them
//    back with the expected column types, values, row count and metadata.
// 3. A pandas frame saved by DataFrame.to_parquet, read by DuckDB: the
//    column kinds the frame infers (a missing number makes a float column
//    whose gap is NaN, one text makes a text column, logicals stay
//    logicals), the frame's column order, and the index column.
//
// Usage: node peer_test.mjs KORVO. Exit 77 (skipped) when DuckDB is not
// installed, except under CI=true, where a missing peer is a failure.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

let duckdb;
try {
  duckdb = await import('@duckdb/node-api');
} catch (e) {
  console.error('DuckDB (@duckdb/node-api) is not installed: run scripts/setup');
  process.exit(process.env.CI === 'true' ? 1 : 77);
}

const korvo = path.resolve(process.argv[2]);
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'parquet-peer-'));
const db = await (await duckdb.DuckDBInstance.create(':memory:')).connect();
await db.run('SET threads=1');
let failures = 0;
function fail(msg) {
  failures++;
  console.error('FAIL ' + msg);
}

function runKorvo(source) {
  const script = path.join(dir, 'script.py');
  fs.writeFileSync(script, source);
  return execFileSync(korvo, ['run', script], { cwd: dir, timeout: 300000, maxBuffer: 1 << 30 }).toString();
}

function floatHex(x) {
  const b = Buffer.alloc(8);
  b.writeDoubleLE(x);
  return b.toString('hex');
}

// A value as the read script reports it: [type name, payload].
function expectCell(v) {
  if (v === null) return ['NoneType', null];
  if (typeof v === 'boolean') return ['bool', v];
  if (typeof v === 'bigint') return ['int', v.toString()];
  if (typeof v === 'string') return ['str', v];
  return ['float', floatHex(v)];
}

// ---- 1. DuckDB writes, we read ------------------------------------------
await db.run(`CREATE TABLE t AS SELECT
    CASE WHEN i % 11 = 0 THEN NULL ELSE i * 1000003 - 5000000 END::BIGINT AS i64,
    (i * 7 - 9000)::INTEGER AS i32,
    CASE WHEN i % 13 = 0 THEN NULL ELSE i / 3.0 - 100 END::DOUBLE AS f64,
    (i / 8.0)::FLOAT AS f32,
    CASE WHEN i % 17 = 0 THEN NULL ELSE i % 3 = 0 END AS b,
    CASE WHEN i % 5 = 0 THEN NULL ELSE 'näme' || (i % 7) END AS s,
    md5(i::VARCHAR) AS u,
    'common-prefix-' || lpad(i::VARCHAR, 6, '0') AS pre,
    ('31323334-3536-3738-3930-6162636465' || printf('%02d', i % 80))::UUID AS uu,
    (i / 7)::DECIMAL(9,2) AS d9,
    (i / 9)::DECIMAL(18,3) AS d18,
    DATE '1969-12-01' + i::INTEGER AS dt,
    TIMESTAMP '2020-01-01' + to_microseconds(i * 1000001) AS ts,
    (i % 100)::TINYINT AS ti
  FROM range(3000) r(i)`);
const expectedQuery = `SELECT i64, i32::BIGINT, f64, f32::DOUBLE, b, s, u, pre,
    CASE WHEN uu IS NULL THEN NULL ELSE decode(unhex(replace(uu::VARCHAR, '-', '')))::VARCHAR END,
    (d9 * 100)::BIGINT, (d18 * 1000)::BIGINT, (dt - DATE '1970-01-01')::BIGINT, epoch_us(ts), ti::BIGINT
  FROM t`;
const names = ['i64', 'i32', 'f64', 'f32', 'b', 's', 'u', 'pre', 'uu', 'd9', 'd18', 'dt', 'ts', 'ti'];
const expectedRows = (await db.runAndReadAll(expectedQuery)).getRows();

const codecs = ['uncompressed', 'snappy', 'gzip', 'zstd', 'brotli', 'lz4', 'lz4_raw'];
const files = [];
for (const version of ['V1', 'V2'])
  for (const codec of codecs) {
    const f = path.join(dir, `duck_${version}_${codec}.parquet`);
    await db.run(`COPY t TO '${f}' (FORMAT parquet, COMPRESSION ${codec}, PARQUET_VERSION ${version}, ROW_GROUP_SIZE 1000)`);
    files.push(f);
  }
const encodingsSeen = new Set();
for (const f of files)
  for (const [e] of (await db.runAndReadAll(`SELECT DISTINCT encodings FROM parquet_metadata('${f}')`)).getRows())
    encodingsSeen.add(e);
console.log('DuckDB encodings read: ' + [...encodingsSeen].sort().join(' '));

const readScript = `
import _parquet, json, struct, sys
def cell(v):
    if isinstance(v, bool): return ["bool", v]
    if isinstance(v, float): return ["float", struct.pack("<d", v).hex()]
    if isinstance(v, int): return ["int", str(v)]
    if v is None: return ["NoneType", None]
    return [type(v).__name__, v]
out = {}
for f in ${JSON.stringify(files)}:
    names, cols = _parquet.read(f)
    out[f] = [names, [[cell(v) for v in c] for c in cols]]
print(json.dumps(out))
`;
const got = JSON.parse(runKorvo(readScript));
for (const f of files) {
  const [gotNames, gotCols] = got[f];
  if (JSON.stringify(gotNames) !== JSON.stringify(names)) {
    fail(`${path.basename(f)}: names ${JSON.stringify(gotNames)}`);
    continue;
  }
  names.forEach((name, j) => {
    if (gotCols[j].length !== expectedRows.length) {
      fail(`${path.basename(f)} ${name}: ${gotCols[j].length} values`);
      return;
    }
    for (let r = 0; r < expectedRows.length; r++) {
      const want = JSON.stringify(expectCell(expectedRows[r][j]));
      const have = JSON.stringify(gotCols[j][r]);
      if (want !== have) {
        fail(`${path.basename(f)} ${name} row ${r}: got ${have}, want ${want}`);
        return;
      }
    }
  });
}

// The order entry decides what comes back: a name the schema lacks is
// skipped, a name listed twice comes back twice, an unnamed field is left
// out; unparsable or empty entries fall back to the schema's order.
const orderCases = [
  ['["c","zz","a","c"]', ['c', 'a', 'c']],
  ['[]', ['a', 'b', 'c']],
  ['not json', ['a', 'b', 'c']],
  ['["b",1]', ['a', 'b', 'c']],
];
const orderFiles = [];
for (const [i, [meta]] of orderCases.entries()) {
  const f = path.join(dir, `order_${i}.parquet`);
  await db.run(`COPY (SELECT 1 AS a, 2 AS b, 3 AS c) TO '${f}' (FORMAT parquet, KV_METADATA {korvo_columns: '${meta}'})`);
  orderFiles.push(f);
}
const orders = JSON.parse(runKorvo(`
import _parquet, json
print(json.dumps([_parquet.read(f)[0] for f in ${JSON.stringify(orderFiles)}]))
`));
orderCases.forEach(([meta, want], i) => {
  if (JSON.stringify(orders[i]) !== JSON.stringify(want)) fail(`order ${meta}: got ${JSON.stringify(orders[i])}`);
});

// ---- 2. We write, DuckDB reads -------------------------------------------
const edge = path.join(dir, 'ours_edge.parquet');
const big = path.join(dir, 'ours_big.parquet');
runKorvo(`
import _parquet
_parquet.write(${JSON.stringify(edge)}, ["b", "a", "flag", "x", "s"], ["int64", "str", "bool", "float64", "str"], [
    [1, -2, 2.9, -2.9, True, None, 2**70, 9223372036854775807],
    ["x", None, "", "héllo ✓", 3.5, None, "a\\u0000b", "z"],
    [True, False, None, 1, True, False, False, True],
    [1.5, None, float("inf"), -0.0, 2**70, True, 3, 1e-300],
    ["s", "t", "u", "v", "w", "x", "y", None]])
n = 1100000
_parquet.write(${JSON.stringify(big)}, ["i", "f", "s", "b"], ["int64", "float64", "str", "bool"], [
    list(range(n)), [i / 2 for i in range(n)],
    [None if i % 7 == 0 else "r" + str(i % 1000) for i in range(n)], [i % 2 == 1 for i in range(n)]])
`);
const describe = async (f) =>
  (await db.runAndReadAll(`DESCRIBE SELECT * FROM read_parquet('${f}')`)).getRows().map((r) => `${r[0]}:${r[1]}`).join(' ');
const edgeTypes = await describe(edge);
if (edgeTypes !== 'a:VARCHAR b:BIGINT flag:BOOLEAN s:VARCHAR x:DOUBLE') fail(`edge types: ${edgeTypes}`);
const edgeRows = (await db.runAndReadAll(`SELECT a, b, flag, s, x FROM read_parquet('${edge}')`)).getRows();
const edgeWant = [
  ['x', 1n, true, 's', 1.5],
  [null, -2n, false, 't', NaN],
  ['', 2n, false, 'u', Infinity],
  ['héllo ✓', -2n, false, 'v', -0],
  ['3.5', 1n, true, 'w', 2 ** 70],
  [null, 0n, false, 'x', 1],
  ['a\u0000b', 0n, false, 'y', 3],
  ['z', 9223372036854775807n, true, null, 1e-300],
];
const same = (a, b) => (typeof a === 'number' && typeof b === 'number' ? Object.is(a, b) : a === b);
edgeRows.forEach((row, r) => {
  row.forEach((v, j) => {
    if (!same(v, edgeWant[r][j])) fail(`edge row ${r} column ${j}: DuckDB read ${String(v)}, want ${String(edgeWant[r][j])}`);
  });
});
if (edgeRows.length !== edgeWant.length) fail(`edge: ${edgeRows.length} rows`);
const kv = (await db.runAndReadAll(`SELECT decode(key), decode(value) FROM parquet_kv_metadata('${edge}')`)).getRows();
if (JSON.stringify(kv) !== JSON.stringify([['korvo_columns', '["b","a","flag","x","s"]']])) fail(`metadata: ${JSON.stringify(kv)}`);

const bigTypes = await describe(big);
if (bigTypes !== 'b:BOOLEAN f:DOUBLE i:BIGINT s:VARCHAR') fail(`big types: ${bigTypes}`);
const groups = (await db.runAndReadAll(`SELECT count(DISTINCT row_group_id) FROM parquet_metadata('${big}')`)).getRows()[0][0];
if (groups < 2n) fail(`big: ${groups} row groups`);
const agg = (await db.runAndReadAll(`SELECT count(*), sum(i), sum(f), count(s), count(DISTINCT s), sum(b::INTEGER),
    bool_and(s = 'r' || (i % 1000)::VARCHAR) FROM read_parquet('${big}')`)).getRows()[0];
const n = 1100000n;
const aggWant = [n, (n * (n - 1n)) / 2n, Number((n * (n - 1n)) / 2n) / 2, n - (n + 6n) / 7n, 1000n, n / 2n, true];
agg.forEach((v, j) => {
  if (String(v) !== String(aggWant[j])) fail(`big aggregate ${j}: DuckDB read ${v}, want ${aggWant[j]}`);
});

// ---- 3. A frame's to_parquet, DuckDB reads ------------------------------
const frame = path.join(dir, 'frame.parquet');
const frameIndexed = path.join(dir, 'frame_indexed.parquet');
runKorvo(`
import pandas as pd
df = pd.DataFrame({"n": [3, -1, 2**40], "x": [1.5, None, -0.0], "flag": [True, False, True],
                   "s": ["a & b <c>", None, "h\u00e9llo"], "mixed": [1, "two", 3.5], "gap": [1, None, 3],
                   "big": [1e308, 0.1, 123456789012345.0]})
df.to_parquet(${JSON.stringify(frame)})
df.to_parquet(${JSON.stringify(frameIndexed)}, index=True)
`);
const frameCols = ['n', 'x', 'flag', 's', 'mixed', 'gap', 'big'];
const frameTypes = { n: 'BIGINT', x: 'DOUBLE', flag: 'BOOLEAN', s: 'VARCHAR', mixed: 'VARCHAR', gap: 'DOUBLE', big: 'DOUBLE' };
const frameWant = [
  [3n, 1.5, true, 'a & b <c>', '1', 1, 1e308],
  [-1n, NaN, false, null, 'two', NaN, 0.1],
  [2n ** 40n, -0, true, 'héllo', '3.5', 3, 123456789012345],
];
for (const [f, index] of [[frame, false], [frameIndexed, true]]) {
  const cols = index ? ['index', ...frameCols] : frameCols;
  const types = (await db.runAndReadAll(`DESCRIBE SELECT * FROM read_parquet('${f}')`)).getRows();
  const typeOf = Object.fromEntries(types.map((r) => [r[0], r[1]]));
  const wantTypes = index ? { index: 'BIGINT', ...frameTypes } : frameTypes;
  if (JSON.stringify(Object.keys(typeOf).sort()) !== JSON.stringify(Object.keys(wantTypes).sort()))
    fail(`${path.basename(f)}: columns ${Object.keys(typeOf)}`);
  for (const c of Object.keys(wantTypes))
    if (typeOf[c] !== wantTypes[c]) fail(`${path.basename(f)} ${c}: DuckDB type ${typeOf[c]}, want ${wantTypes[c]}`);
  const rows = (await db.runAndReadAll(`SELECT ${cols.map((c) => '"' + c + '"').join(', ')} FROM read_parquet('${f}')`)).getRows();
  if (rows.length !== frameWant.length) fail(`${path.basename(f)}: ${rows.length} rows`);
  rows.forEach((row, r) => {
    const want = index ? [BigInt(r), ...frameWant[r]] : frameWant[r];
    row.forEach((v, j) => {
      if (!same(v, want[j])) fail(`${path.basename(f)} row ${r} ${cols[j]}: DuckDB read ${String(v)}, want ${String(want[j])}`);
    });
  });
  const order = (await db.runAndReadAll(`SELECT decode(value) FROM parquet_kv_metadata('${f}') WHERE decode(key) = 'korvo_columns'`)).getRows();
  if (JSON.stringify(order) !== JSON.stringify([[JSON.stringify(cols)]])) fail(`${path.basename(f)}: column order ${JSON.stringify(order)}`);
}

fs.rmSync(dir, { recursive: true, force: true });
if (failures) {
  console.error(`${failures} failure(s)`);
  process.exit(1);
}
console.log(`ok: ${files.length} DuckDB files read, 4 files of ours read by DuckDB`);
