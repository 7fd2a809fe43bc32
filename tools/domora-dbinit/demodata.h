#pragma once
// Rows for a new database: a believable Greek demo firm, and synthetic bulk
// entries for benchmarks.

class SqliteEngine;

namespace DemoData {
// A dozen customers, suppliers and staff, a materials catalogue, a template
// tree and six projects in different phases with their works, materials,
// labour, expenses, invoices and payments over the last two years.
void fillDemoFirm(SqliteEngine &db);

// count work, material and labour entries each, spread over many projects.
void fillBulk(SqliteEngine &db, int count);
}
