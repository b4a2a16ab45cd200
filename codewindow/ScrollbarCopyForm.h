// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class TFrmRUDAROvivCopy;
}

// The code window: shows the style text in an editable box and copies the whole of it to the
// clipboard. Controls and handler bindings come from ScrollbarCopyForm.ui.
class TFrmRUDAROvivCopy : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmRUDAROvivCopy(QWidget *parent = nullptr);
    ~TFrmRUDAROvivCopy() override;

    // Replaces the text box's content with `code`, 8-bit text with CR LF line ends.
    void SetCode(const std::string &code);

public Q_SLOTS:
    void Button2Click();
    void btnCloseClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void copyAllToClipboard();

    std::unique_ptr<Ui::TFrmRUDAROvivCopy> ui;
};
