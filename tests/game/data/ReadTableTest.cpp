// The table reader: text splitting, binding by column name, comment rows, nested values and
// the stop at the first bad row, each case a small table text.
#include "game/data/ReadTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Log.h"

namespace {

// The nested record of the list and class columns. A nested cell has no header of its own, so the
// order of the Int calls in Fields() decides which value goes where: 9,8,7 gives a 9, b 8 and c 7.
struct Triple {
  int32_t a = 0, b = 0, c = 0;
  static const FieldTable<Triple>& Fields() {
    static const FieldTable<Triple> f = FieldTable<Triple>().Int("a", &Triple::a).Int("b", &Triple::b).Int("c", &Triple::c);
    return f;
  }
  bool operator==(const Triple& o) const { return a == o.a && b == o.b && c == o.c; }
};

// One record for the tables keyed by number, with a field for each kind of column. A header names
// just the columns its test needs; the other fields keep the initial values given here.
struct Row {
  int32_t id = 0;
  int32_t count = 0;
  float speed = 0.f;
  std::string name;
  std::vector<Triple> L_Items;
  Triple C_One;
  static const FieldTable<Row>& Fields() {
    static const FieldTable<Row> f = FieldTable<Row>()
                                         .Int("id", &Row::id)
                                         .Int("count", &Row::count)
                                         .Float("speed", &Row::speed)
                                         .Text("name", &Row::name)
                                         .List("L_Items", &Row::L_Items)
                                         .Class("C_One", &Row::C_One);
    return f;
  }
};

struct Text {
  std::string key, en;
  static const FieldTable<Text>& Fields() {
    static const FieldTable<Text> f = FieldTable<Text>().Text("key", &Text::key).Text("en", &Text::en);
    return f;
  }
};

// Collects the keys as the map yields them, without sorting, so comparing with an expected list
// checks the order of the rows as well as which ones were read.
std::vector<int32_t> Ids(const OrderedMap<int32_t, Row>& m) {
  std::vector<int32_t> ids;
  for (const auto& [id, row] : m) ids.push_back(id);
  return ids;
}

struct IdCase {
  const char* what;
  std::string text;
  std::vector<int32_t> ids;  // rows read, in order
  bool stops;                // the read ended early
  int stopLine;              // where (when it stops)
};

class ReadTableIds : public testing::TestWithParam<IdCase> {};

TEST_P(ReadTableIds, ReadsTheRowsBeforeTheFirstBadRow) {
  const IdCase& c = GetParam();
  // LastStop belongs to the reader, not to the returned rows, and tells how the latest read ended.
  // A case without a stop expects it empty, so a read has to clear what an earlier one left.
  auto rows = ReadTable::ReadDataTableFromText<Row>("Cases", c.text);
  EXPECT_EQ(Ids(rows), c.ids) << c.what;
  // This has to end the test on failure, since the lines below dereference LastStop and may do so
  // only when it holds a value.
  ASSERT_EQ(ReadTable::LastStop.has_value(), c.stops) << c.what;
  if (c.stops) {
    EXPECT_EQ(ReadTable::LastStop->Line, c.stopLine) << c.what;
    EXPECT_EQ(ReadTable::LastStop->File, "Form/Cases");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadTableIds,
    testing::Values(
        IdCase{"only the header", "id\tcount\r\n", {}, false, 0}, IdCase{"no text at all", "", {}, false, 0},
        IdCase{"comment rows are skipped", "id\tcount\r\n1\t5\r\n#2\t6\r\n# note\r\n3\t7\r\n", {1, 3}, false, 0},
        IdCase{"a word as key reads as id 0", "id\tcount\r\nabc\t5\r\n4\t6\r\n", {0, 4}, false, 0},
        IdCase{"a repeated id stops at the second", "id\tcount\r\n1\t5\r\n2\t6\r\n1\t7\r\n3\t8\r\n", {1, 2}, true, 4},
        IdCase{"empty int cell stays 0", "id\tcount\tname\r\n1\t\tx\r\n2\t3\ty\r\n", {1, 2}, false, 0},
        IdCase{"text in an int column stops", "id\tcount\r\n1\t5\r\n2\tmany\r\n3\t7\r\n", {1}, true, 3},
        IdCase{"a row wider than the header stops", "id\tcount\r\n1\t5\r\n2\t6\textra\r\n3\t7\r\n", {1}, true, 3},
        IdCase{"a float that is not a number stops", "id\tspeed\r\n1\t1.5\r\n2\t1,5\r\n", {1}, true, 3},
        IdCase{"unknown columns fill nothing", "id\tcolour\tcount\r\n1\tred\t2\r\n", {1}, false, 0},
        IdCase{"blank lines and lines with an empty first cell are dropped", "\r\nid\tcount\r\n\r\n\t9\r\n1\t2\r\n", {1}, false, 0},
        IdCase{"a line number counts dropped lines", "id\tcount\r\n\r\n1\t5\r\n\r\n1\t6\r\n", {1}, true, 5}));

TEST(ReadTable, ConvertsCellsByFieldType) {
  // Columns after the key may come in any order.
  auto rows = ReadTable::ReadDataTableFromText<Row>("Cases", "id\tspeed\tname\tcount\r\n 7 \t -2.5e1 \tAlpha Beta\t+3\r\n");
  // Padding, an exponent and a plus sign are all accepted in numbers: " 7 " gives 7, " -2.5e1 "
  // gives -25 and "+3" gives 3. The space inside Alpha Beta has to survive.
  ASSERT_EQ(rows.size(), 1u);
  const Row& r = rows.at(7);
  EXPECT_EQ(r.id, 7);
  EXPECT_EQ(r.count, 3);
  EXPECT_FLOAT_EQ(r.speed, -25.f);
  EXPECT_EQ(r.name, "Alpha Beta");
}

TEST(ReadTable, IntegersOutsideThe32BitRangeDoNotConvert) {
  // 2147483647 is the largest int32_t. One more must neither wrap to a negative number nor be
  // clamped, and the whole row goes with its bad cell instead of staying with count 0.
  auto rows = ReadTable::ReadDataTableFromText<Row>("Cases", "id\tcount\r\n1\t2147483647\r\n2\t2147483648\r\n");
  EXPECT_EQ(rows.at(1).count, 2147483647);
  EXPECT_FALSE(rows.contains(2));
}

TEST(ReadTable, LineEndsCrLfCrAndLfReadAlike) {
  const std::string lines[] = {"id\tcount\tname", "1\t5\tfirst", "#x\t0\tskip", "2\t6\tsecond"};
  auto join = [&](const char* end) {
    std::string t;
    for (const auto& l : lines) t += l + end;
    return t;
  };
  for (const char* end : {"\r\n", "\r", "\n"}) {
    auto rows = ReadTable::ReadDataTableFromText<Row>("Cases", join(end));
    ASSERT_EQ(Ids(rows), (std::vector<int32_t>{1, 2})) << "line end " << (end[0] == '\r' ? (end[1] ? "CR LF" : "CR") : "LF");
    EXPECT_EQ(rows.at(2).name, "second");
    EXPECT_EQ(rows.at(2).count, 6);
  }
  // A mix of line ends in one file too, and no final line end.
  auto mixed = ReadTable::ReadDataTableFromText<Row>("Cases", "id\tcount\r\n1\t5\n2\t6\r3\t7");
  EXPECT_EQ(Ids(mixed), (std::vector<int32_t>{1, 2, 3}));
}

TEST(ReadTable, AByteOrderMarkDoesNotHideTheFirstColumn) {
  // Left in place, the three bytes would become part of the first column name, which would then no
  // longer equal id. The last hex escape ends before the i because that is not a hex digit; a
  // column name starting with a to f would need a split literal.
  auto rows = ReadTable::ReadDataTableFromText<Row>("Cases", "\xEF\xBB\xBFid\tcount\r\n4\t1\r\n");
  ASSERT_TRUE(rows.contains(4));
  EXPECT_EQ(rows.at(4).id, 4);
}

struct ListCase {
  const char* what;
  std::string cell;
  std::vector<Triple> items;
  int errors;  // nested values logged as faulty
};

class ReadTableLists : public testing::TestWithParam<ListCase> {};

TEST_P(ReadTableLists, BuildsSubRecordsFromOneCell) {
  const ListCase& c = GetParam();
  // The error count runs on from earlier tests, so a case measures only the difference.
  const int before = engine::Log::errorCount();
  auto rows = ReadTable::ReadDataTableFromText<Row>("Cases", "id\tL_Items\r\n1\t" + c.cell + "\r\n");
  ASSERT_TRUE(rows.contains(1)) << c.what << ": a nested fault never stops the table";
  EXPECT_EQ(rows.at(1).L_Items, c.items) << c.what;
  EXPECT_EQ(engine::Log::errorCount() - before, c.errors) << c.what;
}

// A nested fault costs one value, not the row: 1,x,3 logs once and keeps {1, 0, 3}. Too many
// values are a fault, too few are not. An empty piece closes the list without an error, so in
// 1,2,3||4,5,6 the second triple is not read.
INSTANTIATE_TEST_SUITE_P(Table, ReadTableLists,
                         testing::Values(ListCase{"two triples, one bar", "1,2,3|4,5,6", {{1, 2, 3}, {4, 5, 6}}, 0},
                                         ListCase{"two bars: the empty piece ends the list", "1,2,3||4,5,6", {{1, 2, 3}}, 0},
                                         ListCase{"an empty cell is an empty list", "", {}, 0},
                                         ListCase{"a trailing bar adds nothing", "1,2,3|", {{1, 2, 3}}, 0},
                                         ListCase{"a letter in the middle logs once and leaves 0", "1,x,3", {{1, 0, 3}}, 1},
                                         ListCase{"quotes are ignored", "\"1\",\"2\",\"3\"|\"4,5,6\"", {{1, 2, 3}, {4, 5, 6}}, 0},
                                         ListCase{"a value beyond the last field is logged", "1,2,3,4", {{1, 2, 3}}, 1},
                                         ListCase{"fewer values leave the rest at 0", "7", {{7, 0, 0}}, 0}));

TEST(ReadTable, QuotedAndUnquotedListsReadAlike) {
  auto plain = ReadTable::ReadDataTableFromText<Row>("Cases", "id\tL_Items\r\n1\t10,20,30|40,50,60\r\n");
  auto quoted = ReadTable::ReadDataTableFromText<Row>("Cases", "id\tL_Items\r\n1\t\"10,20,30|40,50,60\"\r\n");
  EXPECT_EQ(plain.at(1).L_Items, quoted.at(1).L_Items);
}

TEST(ReadTable, SubRecordCellBindsByPosition) {
  auto rows = ReadTable::ReadDataTableFromText<Row>("Cases", "id\tC_One\r\n1\t\"9,8,7\"\r\n2\t\r\n");
  EXPECT_EQ(rows.at(1).C_One, (Triple{9, 8, 7}));
  EXPECT_EQ(rows.at(2).C_One, (Triple{}));
}

TEST(ReadTable, TextKeyedTablesDropEmptyCellsBeforePairing) {
  // The header has an empty cell between key and en; a row has one too, in another place.
  auto rows = ReadTable::ReadDataTableKeyFromText<Text>("Lang", "key\t\ten\r\n你好\t\tHello\r\n再见\tGoodbye\t\r\n#注释\tnote\r\n");
  // Without its empty cell the header is key, en, and each row shrinks to two cells in the same
  // way, so Hello and Goodbye both land in en. Paired by raw position, Goodbye would fall under
  // the empty header cell and en would stay empty. The comment row is not counted.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows.at("你好").en, "Hello");
  EXPECT_EQ(rows.at("再见").en, "Goodbye");
  EXPECT_EQ(rows.at("你好").key, "你好");
}

TEST(ReadTable, TextKeyedTablesStopAtARepeatedKey) {
  auto rows = ReadTable::ReadDataTableKeyFromText<Text>("Lang", "key\ten\r\na\tA\r\nb\tB\r\na\tAgain\r\nc\tC\r\n");
  EXPECT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows.at("a").en, "A");
  EXPECT_FALSE(rows.contains("c"));
  ASSERT_TRUE(ReadTable::LastStop);
  EXPECT_EQ(ReadTable::LastStop->Line, 4);
}

TEST(ReadTable, MapsKeepFileOrder) {
  auto rows = ReadTable::ReadDataTableFromText<Row>("Cases", "id\r\n30\r\n10\r\n20\r\n");
  EXPECT_EQ(Ids(rows), (std::vector<int32_t>{30, 10, 20}));
}

TEST(ReadTable, CheckingReportsEveryFaultWithLineAndColumn) {
  const std::string text =
      "id\tcount\tL_Items\r\n"
      "1\t5\t1,2,3\r\n"
      "2\tmany\t1,2,3\r\n"  // line 3, cell 2
      "1\t6\t1,2,3\r\n"     // line 4: id 1 again
      "4\t7\t1,q,3\r\n"     // line 5, cell 3: nested
      "5\t8\t1,2,3\tx\r\n"  // line 6: too wide
      "6\t9\t\r\n";
  OrderedMap<int32_t, Row> good;
  auto faults = ReadTable::CheckDataTable<Row>("Cases", text, &good);
  ASSERT_EQ(faults.size(), 4u);
  EXPECT_EQ(faults[0].Line, 3);
  EXPECT_EQ(faults[0].Column, 2);
  EXPECT_EQ(faults[0].ColumnName, "count");
  EXPECT_EQ(faults[1].Line, 4);
  EXPECT_EQ(faults[2].Line, 5);
  EXPECT_EQ(faults[2].Column, 3);
  EXPECT_EQ(faults[3].Line, 6);
  // Rows 2 and 5 and the second row with id 1 are left out, but row 4 stays: its fault is nested,
  // so it is reported without costing the row.
  EXPECT_EQ(Ids(good), (std::vector<int32_t>{1, 4, 6}));
  EXPECT_NE(faults[0].Describe().find("Form/Cases:3:2 (count)"), std::string::npos) << faults[0].Describe();
}

TEST(ReadTable, ReadsFromTheContentFolderAndMissingTablesYieldNone) {
  GameResources::SetRoot(std::string(HIGHGROUND_TEST_FIXTURES) + "/data/content");
  auto scene = ReadTable::ReadDataTableByResources<Row>("DtSceneItem");
  ASSERT_TRUE(scene);
  EXPECT_EQ(Ids(*scene), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(ReadTable::FileName, "DtSceneItem");
  EXPECT_FALSE(ReadTable::ReadDataTableByResources<Row>("DtNoSuchTable"));
  EXPECT_FALSE(ReadTable::ReadDataTableByResourcesKey<Text>("DtNoSuchTable"));
  // The root is shared state that outlives this test, so it is cleared for the tests that follow.
  GameResources::ClearRoot();
}

}  // namespace
