// SPDX-License-Identifier: MIT
#include "codewindow/ScrollbarCopyForm.h"

#include "codewindow/CodeMemo.h"
#include "codewindow/CodeWindowIcon.h"
#include "toolkit/Errors.h"
#include "toolkit/Fonts.h"
#include "ui_ScrollbarCopyForm.h"

#include <QAccessible>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>

namespace {

// The toolkit's Cancel result.
constexpr int mrCancel = 2;

// Long enough to be seen after the click, short enough that the button is soon ready again.
constexpr int copyConfirmationMs = 1500;

// Keeps a child at the right-hand end of its parent, full height, at any width: when the parent
// is narrower than the child, the child's left part is what is cut off.
class RightAnchor : public QObject
{
public:
    explicit RightAnchor(QWidget *child)
        : QObject(child)
        , m_child(child)
    {
        child->parentWidget()->installEventFilter(this);
        follow();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_child->parentWidget() && event->type() == QEvent::Resize)
            follow();
        return false;
    }

private:
    void follow()
    {
        const QWidget *parent = m_child->parentWidget();
        m_child->setGeometry(parent->width() - m_child->width(), 0, m_child->width(),
                             parent->height());
    }

    QWidget *m_child;
};

} // namespace

TFrmRUDAROvivCopy::TFrmRUDAROvivCopy(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFrmRUDAROvivCopy>())
    , m_copyConfirmation(new QTimer(this))
{
    ui->setupUi(this);
    m_copyConfirmation->setObjectName(QStringLiteral("copyConfirmation"));
    m_copyConfirmation->setSingleShot(true);
    m_copyConfirmation->setInterval(copyConfirmationMs);
    connect(m_copyConfirmation, &QTimer::timeout, this, &TFrmRUDAROvivCopy::endCopyConfirmation);
    new RightAnchor(ui->Panel2);

    // Title bar with the system menu and the close box only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    followScreenScale();
    setWindowIcon(codewindow::codeWindowIcon());

    // The first control of the focus order takes the focus when the window becomes active.
    ui->Button2->setFocus(Qt::OtherFocusReason);
}

TFrmRUDAROvivCopy::~TFrmRUDAROvivCopy() = default;

void TFrmRUDAROvivCopy::SetCode(const std::string &code)
{
    // 8-bit text, one character per byte. The document takes each CR LF as one paragraph end.
    ui->Memo1->setPlainText(QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size())));
}

void TFrmRUDAROvivCopy::Button2Click()
{
    toolkit::guarded([this] {
        if (copyAllToClipboard())
            showCopyConfirmation();
    });
}

void TFrmRUDAROvivCopy::btnCloseClick()
{
    toolkit::guarded([this] { done(mrCancel); });
}

bool TFrmRUDAROvivCopy::copyAllToClipboard()
{
    // Selecting everything would flash and scroll the box; nothing is drawn until the user's
    // selection is back.
    setUpdatesEnabled(false);
    struct ResumeDrawing
    {
        QWidget *window;
        ~ResumeDrawing() { window->setUpdatesEnabled(true); }
    } resume { this };

    const QTextCursor before = ui->Memo1->textCursor();
    const int selStart = before.selectionStart();
    const int selLength = before.selectionEnd() - selStart;

    ui->Memo1->selectAll();
    const QString copied = codewindow::withCrLfLineEnds(ui->Memo1->textCursor().selectedText());
    ui->Memo1->copy();

    // Start first, then the length forward from it: the caret ends at the right-hand end of
    // the range whichever way it was selected.
    QTextCursor after(ui->Memo1->document());
    after.setPosition(selStart);
    after.setPosition(selStart + selLength, QTextCursor::KeepAnchor);
    ui->Memo1->setTextCursor(after);

    // Only what is really there is confirmed: the clipboard can refuse (no clipboard service).
    return QGuiApplication::clipboard()->text() == copied;
}

void TFrmRUDAROvivCopy::showCopyConfirmation()
{
    if (!m_copyConfirmation->isActive()) {
        m_copyCaption = ui->Button2->text();
        m_copyDescription = ui->Button2->accessibleDescription();
    }
    // The caption is the button's accessible name and the focus is on the button after a click
    // or a key press, so a screen reader speaks the name's change; the description says it whole.
    setCopyButtonText(tr("Copied"), tr("The HTML code is on the clipboard."));
    m_copyConfirmation->start();
}

void TFrmRUDAROvivCopy::endCopyConfirmation()
{
    setCopyButtonText(m_copyCaption, m_copyDescription);
}

void TFrmRUDAROvivCopy::setCopyButtonText(const QString &text, const QString &description)
{
    ui->Button2->setText(text);
    // A button's new text is not announced by itself.
    QAccessibleEvent nameChanged(ui->Button2, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    ui->Button2->setAccessibleDescription(description);
}

void TFrmRUDAROvivCopy::followScreenScale()
{
    // designFont turns shaping off: the work-alike would draw the "TM" of "HTML" as a ligature.
    // Off 1x its bitmaps would not scale, so a scalable face of the same metrics stands in.
    const QFont font
        = toolkit::designFontAt(QStringLiteral("MS Sans Serif"), 8, devicePixelRatioF());
    if (font != this->font() || !testAttribute(Qt::WA_SetFont))
        setFont(font);
}

bool TFrmRUDAROvivCopy::event(QEvent *event)
{
    // Moved to a screen of another scale.
    if (event->type() == QEvent::ScreenChangeInternal)
        followScreenScale();
    return QDialog::event(event);
}

void TFrmRUDAROvivCopy::keyPressEvent(QKeyEvent *event)
{
    const bool plain = event->modifiers() == Qt::NoModifier
        || (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (plain && event->key() == Qt::Key_Escape) {
        // No cancel button: Escape closes nothing.
        event->accept();
        return;
    }
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // No default button either: Enter presses the button that has the focus, if any.
        if (auto *button = qobject_cast<QPushButton *>(focusWidget());
            button && isAncestorOf(button) && button->isEnabled()) {
            event->accept();
            button->click();
        } else {
            event->ignore();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFrmRUDAROvivCopy::closeEvent(QCloseEvent *event)
{
    // The close box, the system menu's Close and Alt+F4 end the window as "Close" does, not
    // with QDialog's Rejected result.
    if (isVisible())
        done(mrCancel);
    event->accept();
}
