// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>

namespace codewindow {

// The code window's text box. The document keeps line breaks as paragraph ends (a CR LF put in
// becomes one), while the text it hands out is CR LF text, as a classic multi-line edit box
// gives: copy, cut and drag all yield CR LF line ends. The selection is drawn only while the box
// has the focus.
class CodeMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CodeMemo(QWidget *parent = nullptr);

protected:
    QMimeData *createMimeDataFromSelection() const override;
    void changeEvent(QEvent *event) override;

private:
    void hideInactiveSelection();
    void nameParts();
};

// Line breaks of the document's text (paragraph and line separators) as CR LF.
QString withCrLfLineEnds(QString text);

} // namespace codewindow
