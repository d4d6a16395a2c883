#pragma once

class QComboBox;

// Lets a drop-down list open with at most this many lines and scroll the
// rest. Styles that open a combo box's list as a menu (Fusion among them)
// show every entry at once and ignore the box's line count; the box is
// therefore given a style of its own that opens the list as a list.
void SetDropDownLines(QComboBox* box, int lines);
