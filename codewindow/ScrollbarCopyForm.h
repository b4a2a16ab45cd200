#pragma once

#include <QDialog>

#include <memory>
#include <string>

class QPlainTextEdit;
class QPushButton;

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

    // The controls of the layout, owned by the window.
    QWidget *Panel1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QWidget *Panel2 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *btnClose = nullptr;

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
