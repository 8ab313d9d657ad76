// The category names of every sort of the generated course: one per category, all at one
// size no smaller than a one-line name's, and no two of them running into each other, also
// where the names take two lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/session.h"
#include "content/drag_rows.h"
#include "content/drag_rows_late.h"
#include "content/row_lookup.h"
#include "course_pages.h"
#include "engine/text_field.h"

namespace {

namespace rows = courseware::content;
using engine::ClipPtr;

constexpr double kNameSize = 18;

struct Name {
  std::string text;
  double size;
  engine::Rect bounds;
};

// The right-aligned texts the sort shows beside its rows of places: its category names.
std::vector<Name> categoryNames(const engine::Clip& sort) {
  std::vector<Name> out;
  for (const ClipPtr& c : sort.children()) {
    const engine::TextField* f = c->textFieldIfAny();
    if (!c->name().empty() || !f || f->text().empty()) continue;
    if (f->format().align != engine::TextFormat::Align::Right) continue;
    out.push_back({f->text(), f->format().size, c->bounds()});
  }
  return out;
}

// The names of `row`'s sort, found on whichever page of its module shows it.
std::vector<Name> namesOfSort(const rows::DragSortRow& row) {
  auto session = app::Session::headless(APP_DIR);
  const std::string module = rows::unitModulePath(row.unit, row.section);
  if (!session->start(module)) return {};
  session->tick(2);
  engine::Stage& stage = session->stage();
  ClipPtr container = course_pages::pageContainer(stage);
  if (!container) return {};
  for (int page = 1; page <= container->totalPages(); ++page) {
    stage.dispatch([&] { container->gotoPage(page); });
    session->tick(1);
    if (ClipPtr sort = container->child(row.symbol)) return categoryNames(*sort);
  }
  return {};
}

TEST(SortNames, EveryCategoryNameAtTheLabelSizeAndClearOfTheOthers) {
  std::vector<rows::DragSortRow> all = rows::dragSortRows();
  for (const rows::DragSortRow& r : rows::lateDragSortRows()) all.push_back(r);
  for (const rows::DragSortRow& row : all) {
    const std::string what = rows::unitModulePath(row.unit, row.section) + " " + row.symbol;
    const std::vector<Name> names = namesOfSort(row);
    ASSERT_EQ(names.size(), static_cast<std::size_t>(row.categories)) << what;
    for (std::size_t k = 0; k < names.size(); ++k) {
      EXPECT_GE(names[k].size, kNameSize) << what << ": \"" << names[k].text << "\"";
      EXPECT_EQ(names[k].size, names[0].size) << what << ": \"" << names[k].text << "\"";
      for (std::size_t j = k + 1; j < names.size(); ++j)
        EXPECT_FALSE(names[k].bounds.overlaps(names[j].bounds))
            << what << ": \"" << names[k].text << "\" runs into \"" << names[j].text << "\"";
    }
  }
}

}  // namespace
