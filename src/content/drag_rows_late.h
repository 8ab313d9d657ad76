#pragma once
// Parameters of the drag exercises of the unit 6 workbook and units 7 to 9: their drag-to-slot
// members and unit 9's category sort. The drag templates look here when a placement has no
// row in the main drag tables (drag_rows.h). Every member shows one feedback panel at a time.

#include <vector>

#include "content/drag_rows.h"

namespace courseware::content {

const std::vector<DragSlotRow>& lateDragSlotRows();
const std::vector<DragSortRow>& lateDragSortRows();

}  // namespace courseware::content
