#pragma once

#include <QPlainTextEdit>

namespace codewindow {

// The code window's text box. The document keeps line breaks as paragraph ends, while the text
// it hands out and takes in is CR LF text, as a classic multi-line edit box does: copy, cut and
// drag give CR LF line ends, and a pasted CR LF stays one line break. The selection is drawn only
// while the box has the focus.
class CodeMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit CodeMemo(QWidget *parent = nullptr);

    // The whole content as it would be copied: every line break as CR LF.
    QString crLfText() const;

protected:
    QMimeData *createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData *source) override;
    void changeEvent(QEvent *event) override;

private:
    void hideInactiveSelection();
};

// Line breaks of the document's text (paragraph and line separators) as CR LF.
QString withCrLfLineEnds(QString text);

} // namespace codewindow
