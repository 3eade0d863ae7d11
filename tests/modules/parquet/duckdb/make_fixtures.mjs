// Writes the small peer-written samples in ../fixtures that seed the
// reader's mutation test: one table in several codecs, encodings and page
// versions. Run by hand (node make_fixtures.mjs) when they need renewing.
import { DuckDBInstance } from '@duckdb/node-api';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const out = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', 'fixtures');
const db = await (await DuckDBInstance.create(':memory:')).connect();
await db.run(`CREATE TABLE t AS SELECT
    CASE WHEN i % 5 = 0 THEN NULL ELSE i * 1000 END::BIGINT AS i64, i::INTEGER AS i32,
    (i / 4)::FLOAT AS f32, i / 3.0 AS f64, i % 3 = 0 AS b,
    CASE WHEN i % 4 = 0 THEN NULL ELSE 'v' || (i % 6) END AS s, md5(i::VARCHAR) AS u,
    ('31323334-3536-3738-3930-6162636465' || printf('%02d', i % 80))::UUID AS uu
  FROM range(40) r(i)`);
const variants = [
  ['v1_snappy', 'snappy', 'V1'],
  ['v1_brotli', 'brotli', 'V1'],
  ['v2_zstd', 'zstd', 'V2'],
  ['v2_gzip', 'gzip', 'V2'],
  ['v2_lz4', 'lz4_raw', 'V2'],
];
for (const [name, codec, version] of variants)
  await db.run(`COPY t TO '${path.join(out, name + '.parquet')}'
                (FORMAT parquet, COMPRESSION ${codec}, PARQUET_VERSION ${version}, ROW_GROUP_SIZE 25)`);
