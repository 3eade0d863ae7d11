// DuckDB, single-threaded, on the same table as korvo_side.py: the seconds
// to write it as Parquet (its default, Snappy) and to read a file back into
// a table. Usage: node duckdb_side.mjs DUCKDB_PATH OURS_PATH N
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(path.join(here, '../../tests/modules/parquet/duckdb/package.json'));
const { DuckDBInstance } = await import(pathToFileURL(require.resolve('@duckdb/node-api')).href);
const [duckPath, oursPath, n] = process.argv.slice(2);
const db = await (await DuckDBInstance.create(':memory:')).connect();
await db.run('SET threads=1');
await db.run(`CREATE TABLE t AS SELECT i::BIGINT AS id, i * 0.25 AS price, 'user' || (i * 7919 % 10000019) AS name,
  i % 3 = 0 AS flag, make_timestamp(1600000000000000 + i * 1000000) AS ts FROM range(${n}) r(i)`);
const time = async (label, sql) => {
  const t0 = performance.now();
  await db.run(sql);
  console.log(`${label} ${((performance.now() - t0) / 1000).toFixed(3)}`);
};
await time('duckdb write', `COPY t TO '${duckPath}' (FORMAT parquet)`);
await time('duckdb read', `CREATE TABLE r1 AS SELECT * FROM read_parquet('${duckPath}')`);
await time('duckdb read-ours', `CREATE TABLE r2 AS SELECT * FROM read_parquet('${oursPath}')`);
