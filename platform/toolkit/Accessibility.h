// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace toolkit {

// Shows a plain top-level widget to assistive tools as a frame, as a main window is (Qt gives it
// the role of a client area).
void presentAsFrame(QWidget *window);

// Leaves the widget out of the accessibility tree, for decoration that repeats what a neighbour's
// name already says. Its container (the parent it has now) then also leaves out its hidden
// children, which would otherwise stay in the tree as invisible copies.
void leaveOutOfAccessibility(QWidget *widget);

} // namespace toolkit
