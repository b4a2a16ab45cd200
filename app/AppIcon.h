#pragma once

#include <QIcon>

// The program's icon: a grey vertical scroll bar, drawn at 16 and 32 pixels.
QIcon lumivaneIcon();
