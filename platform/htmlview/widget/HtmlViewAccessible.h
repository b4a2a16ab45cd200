// SPDX-License-Identifier: MIT
#pragma once

namespace htmlview {

class HtmlView;

// Lets assistive tools see the pane as one document element, named by the view's accessible
// name, whose text is the page's text in reading order (with its selection and character
// boxes); the viewport and the scroll bars are the pane's own business and stay out of the
// tree. Safe to call more than once.
void installAccessibility();

// Tell assistive tools that the page was replaced or the selection changed. Cheap when no tool
// listens.
void notifyTextReplaced(HtmlView *view);
void notifySelectionChanged(HtmlView *view);

} // namespace htmlview
