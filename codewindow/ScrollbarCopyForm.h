// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

#include <memory>
#include <string>

class QTimer;

namespace Ui {
class TFrmRUDAROvivCopy;
}

// The code window: shows the style text in an editable box and copies the whole of it to the
// clipboard, which the copy button confirms for a moment ("Copied"), to the eye and to screen
// readers. Controls and handler bindings come from ScrollbarCopyForm.ui.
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
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void followScreenScale();
    bool copyAllToClipboard();
    void showCopyConfirmation();
    void endCopyConfirmation();
    void setCopyButtonText(const QString &text, const QString &description);

    std::unique_ptr<Ui::TFrmRUDAROvivCopy> ui;
    // Runs while the copy button says "Copied"; its caption and description come back after it.
    QTimer *m_copyConfirmation;
    QString m_copyCaption;
    QString m_copyDescription;
};
