// SPDX-License-Identifier: MIT
#pragma once

namespace toolkit {

// Before the application object: on X11, window pictures go to the server over the connection
// rather than through shared memory, unless the user's environment already says how
// (QT_XCB_NO_MITSHM). A change of colour repaints only the pane's bars, a few thousand pixels;
// through shared memory each repaint waits for an idle server to say it has read the segment,
// which was most of a change's time at a person's pace.
void preferImageTransferOverTheConnection();

} // namespace toolkit
