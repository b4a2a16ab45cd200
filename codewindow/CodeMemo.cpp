// SPDX-License-Identifier: MIT
#include "codewindow/CodeMemo.h"

#include <QEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>

#include <utility>

namespace codewindow {

QString withCrLfLineEnds(QString text)
{
    const QString crLf = QStringLiteral("\r\n");
    text.replace(QChar::ParagraphSeparator, crLf);
    text.replace(QChar::LineSeparator, crLf);
    return text;
}

CodeMemo::CodeMemo(QWidget *parent)
    : QPlainTextEdit(parent)
{
    hideInactiveSelection();
    nameParts();
}

void CodeMemo::nameParts()
{
    // The scroll area's parts are in the accessibility tree too; unnamed, they are read as
    // nothing but their role.
    viewport()->setAccessibleName(tr("Text area"));
    const std::pair<QScrollBar *, QString> bars[] = {
        { horizontalScrollBar(), tr("Horizontal") },
        { verticalScrollBar(), tr("Vertical") },
    };
    for (const auto &[bar, name] : bars) {
        bar->setAccessibleName(name);
        // Each bar sits in a container of the scroll area's own.
        if (QWidget *container = bar->parentWidget(); container && container != this)
            container->setAccessibleName(tr("%1 scroll bar").arg(name));
    }
}

QMimeData *CodeMemo::createMimeDataFromSelection() const
{
    // selectedText() keeps every character as typed (toPlainText() would turn no-break spaces
    // into spaces), with U+2029 where a line ends.
    auto *data = new QMimeData;
    data->setText(withCrLfLineEnds(textCursor().selectedText()));
    return data;
}

void CodeMemo::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        hideInactiveSelection();
}

void CodeMemo::hideInactiveSelection()
{
    // The box paints its selection with the Inactive colours while it lacks the focus; making
    // them the plain text colours hides the selection without forgetting it.
    QPalette pal = palette();
    const QBrush base = pal.brush(QPalette::Inactive, QPalette::Base);
    const QBrush text = pal.brush(QPalette::Inactive, QPalette::Text);
    if (pal.brush(QPalette::Inactive, QPalette::Highlight) == base
        && pal.brush(QPalette::Inactive, QPalette::HighlightedText) == text)
        return;
    pal.setBrush(QPalette::Inactive, QPalette::Highlight, base);
    pal.setBrush(QPalette::Inactive, QPalette::HighlightedText, text);
    setPalette(pal);
}

} // namespace codewindow
