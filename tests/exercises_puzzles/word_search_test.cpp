// The word search: selections along the grid's lines, judged at each release; found marks,
// the list colours, the Good panel, again, and the filler letters drawn from the random source.

#include "exercises/choice/word_search.h"

#include <gtest/gtest.h>

#include "puzzle_fixture.h"

namespace {

using namespace puzzles_test;
using courseware::WordSearchPuzzle;
using engine::Graphics;

// Drives the word search with scripted pointer gestures on a headless stage and checks what it
// leaves behind: the found counter, the list colours, the commands on two stroke layers and the
// Good panel. The fixture mounts a fresh module before a test body runs, and its helpers turn a
// column and row into the centre of the matching cell, then press, move and release there. Tests
// that need changed data or chosen seeds mount their own benches instead. A gesture has to run in
// the order press, moves, release, because the end cell is taken from the moves and the word is
// judged at the release.
class WordSearchTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, which matters because the helpers below
  // dereference the mounted exercise without asking whether it exists.
  void SetUp() override { ASSERT_TRUE(bench.mount(wordSearchModule(), wordSearchPath())); }

  WordSearchPuzzle& puzzle() { return bench.component<WordSearchPuzzle>(); }
  // Cells are looked up column first, so cell(3, 5) is the child "btn3,5" in the sixth row.
  engine::Clip& cell(int column, int row) {
    auto c = puzzle().sprite()->child("btn" + std::to_string(column) + "," + std::to_string(row));
    EXPECT_TRUE(c) << column << "," << row;
    return *c;
  }
  engine::Point at(int column, int row) { return testing_support::centre(cell(column, row)); }

  // The pointer is moved to the spot before the button goes down, as with a real mouse.
  void press(engine::Point p) {
    bench.stage.mouseMove(p.x, p.y);
    bench.stage.mouseDown(p.x, p.y);
  }
  void moveTo(engine::Point p) { bench.stage.mouseMove(p.x, p.y); }
  void release(engine::Point p) { bench.stage.mouseUp(p.x, p.y); }
  // Press on one cell, move across in steps, release on the other.
  void select(int c0, int r0, int c1, int r1) {
    engine::Point a = at(c0, r0), b = at(c1, r1);
    press(a);
    // The last step, i = 4, lands exactly on b, so the end cell is already chosen when the button
    // comes up. From (1, 0) to (8, 0) the x values are 332.5, 420, 507.5 and 595.
    for (int i = 1; i <= 4; ++i) moveTo({a.x + (b.x - a.x) * i / 4, a.y + (b.y - a.y) * i / 4});
    release(b);
  }
  // Selects the words in the order of words(), which leaves the counter at nine and the Good panel
  // showing.
  void findAll() {
    for (const Word& w : words()) select(w.column0, w.row0, w.column1, w.row1);
  }

  // White (0xFFFFFF) means the entry's word has been found, black (0x000000) that it has not.
  uint32_t listColour(int k) {
    return bench.get("txt" + std::to_string(k))->textField().format().color;
  }
  int goodPanels() {
    int n = 0;
    // Each comparison adds 0 or 1. A hidden panel still counts, since only discarded ones are left
    // out.
    for (const auto& c : bench.exe->children()) n += c->name() == "Good" && !c->discarded();
    return n;
  }
  // The centre of a cell in the exercise's coordinates (the exercise stands at the origin).
  engine::Point centreOf(int column, int row) {
    // The grid stands at (170, 160) with cells of 50, so cell (8, 0) has its centre at (595, 185).
    return {170 + 50.0 * column + 25, 160 + 50.0 * row + 25};
  }
  // The single stroke on a layer: its style and its ends.
  void expectStroke(const Graphics& g, size_t first, double alpha, engine::Point a,
                    engine::Point b) {
    // A stroke takes three commands from `first` on: style, start, end. The fatal check stops this
    // helper before it would index past the end of the list.
    ASSERT_GE(g.commands().size(), first + 3);
    const auto& style = g.commands()[first];
    EXPECT_EQ(style.op, Graphics::Op::LineStyle);
    EXPECT_DOUBLE_EQ(style.a, WordSearchPuzzle::LINE_WIDTH);
    EXPECT_EQ(style.color, 0x000000u);
    EXPECT_DOUBLE_EQ(style.alpha, alpha);
    const auto& from = g.commands()[first + 1];
    const auto& to = g.commands()[first + 2];
    EXPECT_EQ(from.op, Graphics::Op::MoveTo);
    EXPECT_EQ(to.op, Graphics::Op::LineTo);
    EXPECT_DOUBLE_EQ(from.a, a.x);
    EXPECT_DOUBLE_EQ(from.b, a.y);
    EXPECT_DOUBLE_EQ(to.a, b.x);
    EXPECT_DOUBLE_EQ(to.b, b.y);
  }

  Bench bench;
};

TEST_F(WordSearchTest, SetUpBuildsTheGridAboveThePlacedChildrenAndLayersAboveIt) {
  // The division gives 50.2 and the size is the whole part. The grid's own position is the
  // background's (165, 155) plus 5 each way, and cell (3, 5) lies at 3 * 50 and 5 * 50 inside it.
  EXPECT_EQ(puzzle().buttonSize(), 50);  // 452 / 9
  EXPECT_EQ(puzzle().sprite()->numChildren(), 81);
  EXPECT_DOUBLE_EQ(puzzle().sprite()->x(), 170);
  EXPECT_DOUBLE_EQ(puzzle().sprite()->y(), 160);
  EXPECT_DOUBLE_EQ(cell(3, 5).x(), 150);
  EXPECT_DOUBLE_EQ(cell(3, 5).y(), 250);
  // Counted from the top, since later children lie above earlier ones: found marks, then the
  // current line, then the grid, with the placed children below.
  const int n = bench.exe->numChildren();
  EXPECT_EQ(bench.exe->childAt(n - 3).get(), puzzle().sprite());
  EXPECT_EQ(bench.exe->childAt(n - 2).get(), puzzle().lineSprite());
  EXPECT_EQ(bench.exe->childAt(n - 1).get(), puzzle().solvedWords());
  const auto format = cell(0, 0).child("label")->textField().format();
  EXPECT_EQ(format.font, "Sassoon Infant Std");
  EXPECT_DOUBLE_EQ(format.size, 30);
  EXPECT_TRUE(format.bold);
  EXPECT_FALSE(bench.get("againBtn")->handCursor());
}

TEST_F(WordSearchTest, GetLetterFromNameReadsColumnThenRow) {
  EXPECT_EQ(WordSearchPuzzle::getLetterFromName("btn3,12"), (WordSearchPuzzle::Cell{3, 12}));
  // In turn: no comma, no column, a column that is no number, another prefix, and a third number.
  for (const char* bad : {"btn3", "btn,4", "btnx,1", "cell3,4", "btn3,4,5"})
    EXPECT_FALSE(WordSearchPuzzle::getLetterFromName(bad)) << bad;
}

TEST_F(WordSearchTest, WordsAlongRowsColumnsAndTheDiagonalAreFound) {
  struct Case {
    const char* what;
    int c0, r0, c1, r1, entry;
  };
  // The last two cases run from the word's end to its start, so a word must count in both
  // directions.
  const Case cases[] = {{"scissors along row 0", 1, 0, 8, 0, 7},
                        {"book down column 8", 8, 4, 8, 7, 1},
                        {"sharpener on the diagonal", 0, 0, 8, 8, 8},
                        {"bag backwards", 2, 4, 0, 4, 0},
                        {"glue upwards", 0, 8, 0, 5, 3}};
  int found = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Marks of earlier words stay on the layer, so the new stroke begins at the number of commands
    // present before the selection.
    const size_t marks = puzzle().solvedWords()->graphics().commands().size();
    select(c.c0, c.r0, c.c1, c.r1);
    EXPECT_EQ(puzzle().numOfClick(), ++found);
    EXPECT_EQ(listColour(c.entry), 0xFFFFFFu);
    // The mark keeps the direction of the drag: bag backwards runs from (295, 385) to (195, 385).
    expectStroke(puzzle().solvedWords()->graphics(), marks, 0.25, centreOf(c.c0, c.r0),
                 centreOf(c.c1, c.r1));
    EXPECT_TRUE(puzzle().lineSprite()->graphics().empty());
  }
  // Entries 0, 1, 3, 7 and 8 were found above; these four must have kept their colour.
  for (int k : {2, 4, 5, 6}) EXPECT_EQ(listColour(k), 0x000000u) << k;
}

TEST_F(WordSearchTest, AHeldPressIsADotAndAReleaseThereMatchesNothing) {
  press(at(1, 0));
  // Before any move the start is also the end, so the line has no length and both its ends are the
  // same centre.
  expectStroke(puzzle().lineSprite()->graphics(), 0, 0.6, centreOf(1, 0), centreOf(1, 0));
  release(at(1, 0));
  EXPECT_EQ(puzzle().numOfClick(), 0);
  EXPECT_TRUE(puzzle().lineSprite()->graphics().empty());
  EXPECT_TRUE(puzzle().solvedWords()->graphics().empty());
}

TEST_F(WordSearchTest, ADragOffTheLinesKeepsTheLastEndOnThem) {
  press(at(1, 0));
  moveTo(at(8, 0));
  moveTo(at(5, 3));     // neither row, column nor diagonal of the start
  moveTo({1000, 740});  // over no cell
  // From (1, 0), the cell (5, 3) is 4 columns and 3 rows away, so it is on no line through the
  // start. The end stays at (8, 0), the last cell that was.
  expectStroke(puzzle().lineSprite()->graphics(), 0, 0.6, centreOf(1, 0), centreOf(8, 0));
  EXPECT_EQ(puzzle().endButton(), &cell(8, 0));
  release({1000, 740});  // released anywhere: the last valid end is judged
  EXPECT_EQ(puzzle().numOfClick(), 1);
  EXPECT_EQ(listColour(7), 0xFFFFFFu);
  // The selection has ended: moves draw nothing any more.
  moveTo(at(3, 0));
  EXPECT_TRUE(puzzle().lineSprite()->graphics().empty());
}

TEST_F(WordSearchTest, TheEndFollowsTheStartsRowColumnAndBothDiagonals) {
  press(at(4, 4));
  struct Step {
    int column, row;  // where the pointer goes
    int endC, endR;   // the end cell after it
  };
  // The order matters for the sixth step: (5, 2) is 1 column and 2 rows from the start, so the end
  // remains at (4, 0) from the step before. The last step shows that the end can return to the
  // start itself.
  const Step steps[] = {{6, 2, 6, 2}, {2, 6, 2, 6}, {1, 1, 1, 1}, {7, 4, 7, 4},
                        {4, 0, 4, 0}, {5, 2, 4, 0}, {4, 4, 4, 4}};
  for (const Step& s : steps) {
    moveTo(at(s.column, s.row));
    EXPECT_EQ(puzzle().endButton(), &cell(s.endC, s.endR)) << s.column << "," << s.row;
  }
  release(at(4, 4));
}

TEST_F(WordSearchTest, CellsUnderAFoundMarkStartAndEndCrossingWords) {
  select(0, 0, 8, 8);  // sharpener crosses crayon at (6, 6)
  // The mark layer lies above the grid, so this press only works if the mark lets the pointer
  // through to the cell beneath.
  select(6, 6, 1, 6);  // crayon pressed on the marked cell, backwards
  EXPECT_EQ(puzzle().numOfClick(), 2);
  EXPECT_EQ(listColour(2), 0xFFFFFFu);
}

TEST_F(WordSearchTest, AFoundWordSelectedAgainChangesNothing) {
  select(1, 0, 8, 0);
  const auto marks = puzzle().solvedWords()->graphics().commands().size();
  // Tried once backwards and once forwards, because a found word must be recognised from either
  // end.
  select(8, 0, 1, 0);
  select(1, 0, 8, 0);
  EXPECT_EQ(puzzle().numOfClick(), 1);
  EXPECT_EQ(puzzle().solvedWords()->graphics().commands().size(), marks);
  EXPECT_EQ(goodPanels(), 0);
}

TEST_F(WordSearchTest, AllNineFoundShowsGoodAndEveryLaterReleaseShowsANewOne) {
  auto all = words();
  // Stops one short of the end: eight words must not bring up the panel, the ninth must.
  for (size_t k = 0; k + 1 < all.size(); ++k)
    select(all[k].column0, all[k].row0, all[k].column1, all[k].row1);
  EXPECT_EQ(goodPanels(), 0);
  select(all.back().column0, all.back().row0, all.back().column1, all.back().row1);
  EXPECT_EQ(puzzle().numOfClick(), 9);
  engine::Clip* good = puzzle().fullAnswer();
  ASSERT_TRUE(good);
  EXPECT_EQ(bench.exe->childAt(bench.exe->numChildren() - 1).get(), good);
  EXPECT_DOUBLE_EQ(good->x(), 55);
  EXPECT_DOUBLE_EQ(good->y(), 85);
  auto exit = good->child("exitTry");
  EXPECT_TRUE(exit->handCursor());

  // A weak handle does not keep the panel alive, so it can tell later whether the old one went
  // away. The plain pointer `good` must not be used once the panel may have been replaced.
  engine::ClipWeak first = good->self();
  bench.click(*exit);  // hides it
  EXPECT_FALSE(good->visible());
  // Finds no word, but the counter still stands at nine, and that alone makes the release show a
  // panel.
  bench.clickAt(at(4, 4));  // a plain click on a cell
  ASSERT_TRUE(puzzle().fullAnswer());
  EXPECT_TRUE(first.expired() || first.lock()->discarded());
  EXPECT_TRUE(puzzle().fullAnswer()->visible());
  // The replaced panel is discarded, so panels do not pile up with further clicks.
  EXPECT_EQ(goodPanels(), 1);
}

TEST_F(WordSearchTest, AgainClearsTheMarksAndListButKeepsTheLettersAndTheGoodPanel) {
  std::vector<std::string> letters;
  // The letters are noted before anything is found, since fillers are random and a redraw would
  // show as a difference afterwards.
  for (const auto& c : puzzle().sprite()->children())
    letters.push_back(c->child("label")->textField().text());
  findAll();
  engine::Clip* good = puzzle().fullAnswer();
  ASSERT_TRUE(good);

  bench.click(*bench.get("againBtn"));
  EXPECT_EQ(puzzle().numOfClick(), 0);
  EXPECT_TRUE(puzzle().solvedWords()->graphics().empty());
  for (int k = 0; k < 9; ++k) EXPECT_EQ(listColour(k), 0x000000u) << k;
  // The same pointer as before: again neither removes the panel nor builds a new one.
  EXPECT_EQ(puzzle().fullAnswer(), good);
  EXPECT_TRUE(good->visible());
  std::vector<std::string> after;
  for (const auto& c : puzzle().sprite()->children())
    after.push_back(c->child("label")->textField().text());
  EXPECT_EQ(after, letters);

  // Column 8 spans x 570 to 620, while the panel ends at 355, so the open panel does not cover
  // these cells.
  select(8, 4, 8, 7);  // found afresh, beside the panel
  EXPECT_EQ(puzzle().numOfClick(), 1);
  EXPECT_EQ(listColour(1), 0xFFFFFFu);
}

TEST_F(WordSearchTest, AKeyThatMatchesNoListEntryColoursNothing) {
  Bench other;
  auto keys = listKeys();
  keys[0] = "zz";  // bag's entry names another key
  ASSERT_TRUE(other.mount(wordSearchModule(wordSearchData(keys)), wordSearchPath()));
  auto& ws = other.component<WordSearchPuzzle>();
  engine::Point a = testing_support::centre(*ws.sprite()->child("btn0,4"));
  engine::Point b = testing_support::centre(*ws.sprite()->child("btn2,4"));
  // The gesture is written out because the fixture's helpers act on its own bench, not on this
  // one.
  other.stage.mouseMove(a.x, a.y);
  other.stage.mouseDown(a.x, a.y);
  other.stage.mouseMove(b.x, b.y);
  other.stage.mouseUp(b.x, b.y);
  // The word still counts as found; only the colouring depends on a matching key.
  EXPECT_EQ(ws.numOfClick(), 1);
  for (int k = 0; k < 9; ++k)
    EXPECT_EQ(other.get("txt" + std::to_string(k))->textField().format().color, 0x000000u) << k;
}

// The letters of the grid: fixed ones as given, fillers from the seeded source.
std::string gridLetters(Bench& b) {
  // Walks row by row, so the letter of a cell stands at 9 * row + column, the same place it has in
  // the joined rows of wordGrid().
  std::string out;
  auto& ws = b.component<WordSearchPuzzle>();
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 9; ++c)
      out += ws.sprite()
                 ->child("btn" + std::to_string(c) + "," + std::to_string(r))
                 ->child("label")
                 ->textField()
                 .text();
  return out;
}

TEST(WordSearchFillers, FillersComeFromTheSeededSourceAndFixedLettersStay) {
  std::string grid;
  for (const auto& row : wordGrid()) grid += row;
  // Two benches share a seed and the third differs, which separates repeatable letters from
  // letters that are merely constant.
  Bench a(7), b(7), c(8);
  for (Bench* bench : {&a, &b, &c}) ASSERT_TRUE(bench->mount(wordSearchModule(), wordSearchPath()));
  const std::string la = gridLetters(a), lb = gridLetters(b), lc = gridLetters(c);
  EXPECT_EQ(la, lb);
  EXPECT_NE(la, lc);
  for (const std::string* letters : {&la, &lc}) {
    ASSERT_EQ(letters->size(), 81u);
    for (size_t i = 0; i < 81; ++i) {
      // For example index 9 is the '%' that opens row 1 and may be any lower-case letter, while
      // index 10 must stay 'h'.
      if (grid[i] == '%')
        EXPECT_TRUE((*letters)[i] >= 'a' && (*letters)[i] <= 'z') << i;
      else
        EXPECT_EQ((*letters)[i], grid[i]) << i;
    }
  }
  // The table itself holds the drawn letters.
  std::string table;
  for (const auto& row : a.component<WordSearchPuzzle>().wordGridArray())
    for (const auto& cell : row) table += cell;
  EXPECT_EQ(table, la);
  // A second showing on the same stage draws new ones.
  ASSERT_TRUE(a.mount(wordSearchModule(), wordSearchPath()));
  // The stage's random source runs on across mounts instead of starting again from the seed.
  EXPECT_NE(gridLetters(a), la);
}

TEST(WordSearchInventory, ChecksTheKeysFormAndLength) {
  auto check = [](const std::string& data) {
    return inventory("WordSearchPuzzle", wordSearchModule(data), wordSearchPath(), "Symbol1copy9");
  };
  EXPECT_TRUE(check(wordSearchData()).empty());
  auto keys = listKeys();
  // Slot 3 belongs to glue, so its own key "ge" is missing from the list as well.
  keys[3] = "gb";  // bag's key reversed
  auto shortGrid = wordGrid();
  // Eight letters where a row needs nine.
  shortGrid[2] = "%%arubbe";
  auto unlisted = listKeys();
  // This key has the usual two letters but fits none of the hidden words.
  unlisted[0] = "zz";
  for (const auto& bad : {wordSearchData(keys), wordSearchData(listKeys(), shortGrid),
                          wordSearchData(unlisted), std::string("{}")})
    EXPECT_FALSE(check(bad).empty()) << bad;
}

}  // namespace
