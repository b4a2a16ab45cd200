// SPDX-License-Identifier: MIT
#include "codewindow/OpenCodeWindow.h"

#include "codewindow/ScrollbarCopyForm.h"

#include "toolkit/Centring.h"

#include <memory>

namespace codewindow {

namespace {

struct DeleteLater
{
    void operator()(QObject *object) const { object->deleteLater(); }
};

} // namespace

void showCodeWindow(const std::string &code)
{
    // No parent: the window belongs to the application, not to the window that opened it.
    std::unique_ptr<TFrmRUDAROvivCopy, DeleteLater> window(new TFrmRUDAROvivCopy);
    window->setWindowModality(Qt::ApplicationModal);
    window->SetCode(code);
    toolkit::centreOnScreen(window.get());
    window->exec();
}

} // namespace codewindow
