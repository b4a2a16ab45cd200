// SPDX-License-Identifier: MIT
#include "app/ModernOptionsForm.h"

#include "colorpicker/ColorPickerButton.h"
#include "toolkit/Accessibility.h"
#include "toolkit/Centring.h"
#include "toolkit/Colors.h"
#include "toolkit/Fonts.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace {

// Takes a class name only as the text can write it; while typing, nothing and a lone '-' may
// still become one, anything else is refused at the key that makes it.
class ClassNameValidator : public QValidator
{
public:
    using QValidator::QValidator;

    // Order matters: a complete name is tested first, so only what fails as a name reaches the two
    // exceptions below. Intermediate lets the text stand in the field while hasAcceptableInput()
    // says no; that answer drives the red field, the silence of textEdited and the fall-back on
    // leaving.
    State validate(QString &input, int &) const override
    {
        if (stylegen::isCssIdentifier(input.toStdString()))
            return Acceptable;
        if (input.isEmpty() || input == QLatin1String("-"))
            return Intermediate;
        return Invalid;
    }
};

// One line of the contrast box: the ratio, and a warning when it is under the minimum.
struct ContrastLine
{
    // Plain pointers: the box whose grid they join becomes their Qt parent and deletes them, so
    // copies of this struct are harmless.
    QLabel *text;
    QLabel *icon;
    QLabel *warning;
};

// A thumb state's colour: a picker, and "Automatic" (nothing written) beside it.
struct StateColourInput
{
    QString state;   // "Hover", "Pressed": the controls' names
    QString caption; // the contrast line's caption, translated
    QLabel *label;
    TColorPickerButton *picker;
    QCheckBox *automatic;
    ContrastLine contrast;

    std::optional<TColor> colour() const
    {
        // The box decides, not the picker: while it is checked the picker shows a colour, but that
        // colour is not a choice and must not be read as one.
        return automatic->isChecked() ? std::nullopt
                                      : std::optional<TColor>(picker->SelectionColor());
    }

    // While "Automatic", the picker shows the thumb, so unchecking starts from the thumb.
    void show(std::optional<TColor> value, TColor thumb) const
    {
        // setChecked() emits toggled but not clicked, and only clicked is connected, so this can
        // run inside the handler of the same box without starting it again.
        automatic->setChecked(!value);
        picker->setEnabled(value.has_value());
        // An automatic state overwrites the picker with the thumb's colour, so a colour picked
        // earlier is gone once "Automatic" is checked.
        picker->setSelectionColor(value.value_or(thumb));
    }
};

void setToolTipAndName(QWidget *widget, const QString &name, const QString &tip)
{
    widget->setAccessibleName(name);
    widget->setToolTip(tip);
    // The tip doubles as the accessible description, so a screen reader gets the text that the
    // pointer would bring up.
    widget->setAccessibleDescription(tip);
}

} // namespace

// Kept out of the header, which only declares it; the widgets belong to the window through their
// Qt parents, and this struct merely points at them.
struct TfrmModernOptions::Private
{
    QLabel *lblWidth = nullptr;
    QComboBox *cboWidth = nullptr;
    QLabel *lblThumbRadius = nullptr;
    QSpinBox *spnThumbRadius = nullptr;
    StateColourInput hover {};
    StateColourInput pressed {};
    QButtonGroup *scopes = nullptr;
    QLineEdit *edtClassName = nullptr;
    ContrastLine thumbContrast {};
    QCheckBox *chkRemember = nullptr;
    QPushButton *btnReset = nullptr;

    // The last class name the field accepted: what the text is written with.
    std::string className;
    // Starting values, needed because the constructor's first setOptions() already paints the
    // pickers and the contrast lines, before setMainChoice() has run.
    TColor thumb = stylegen::startChoice.scrollbar;
    TColor track = stylegen::startChoice.background;
};

namespace {

TColorPickerButton *newPicker(QWidget *parent, const QString &name)
{
    auto *picker = new TColorPickerButton(parent);
    picker->setObjectName(name);
    // As the main window's pickers.
    picker->setCustomText(TfrmModernOptions::tr("More Colors"));
    picker->setPopupSpacing(8);
    picker->setShowSystemColors(false);
    return picker;
}

// Created without a parent; the layout it is added to gives it one. The buddy makes the '&' letter
// in the text move the focus to that control.
QLabel *newLabel(const QString &text, QWidget *buddy, const QString &name)
{
    auto *label = new QLabel(text);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

// The texts of a state's controls, each whole for the translators.
struct StateTexts
{
    QString caption;
    QString label;
    QString automaticName;
    QString tip;
};

// The picker, its label and its "Automatic" box, named after the state ("cpbHoverColor", ...).
StateColourInput newStateColourInput(QWidget *window, const QString &state, const StateTexts &texts)
{
    // The picker and label start as null because the label needs the picker as its buddy, so they
    // are made in that order below. The contrast line stays empty until the constructor has its
    // grid; showContrasts() must not run before then.
    StateColourInput input {
        state, texts.caption, nullptr, nullptr, new QCheckBox(TfrmModernOptions::tr("Automatic")),
        {}
    };
    input.picker = newPicker(window, QStringLiteral("cpb%1Color").arg(state));
    input.picker->setToolTip(texts.tip);
    input.label = newLabel(texts.label, input.picker, QStringLiteral("lbl%1Color").arg(state));
    input.automatic->setObjectName(QStringLiteral("chk%1Automatic").arg(state));
    setToolTipAndName(input.automatic, texts.automaticName,
                      TfrmModernOptions::tr("Leave this colour to the browser"));
    return input;
}

ContrastLine newContrastLine(QGridLayout *grid, const QString &prefix, const QStyle *style)
{
    // Each call appends one row, so the lines stand in the order of the calls. An empty
    // QGridLayout already counts one row, so the three lines take rows 1, 2 and 3.
    const int row = grid->rowCount();
    ContrastLine line { new QLabel, new QLabel, new QLabel(TfrmModernOptions::tr("below 3:1")) };
    line.text->setObjectName(QStringLiteral("lbl%1Contrast").arg(prefix));
    line.icon->setObjectName(QStringLiteral("img%1ContrastWarning").arg(prefix));
    line.warning->setObjectName(QStringLiteral("lbl%1ContrastWarning").arg(prefix));
    const int iconSize = style->pixelMetric(QStyle::PM_SmallIconSize);
    line.icon->setPixmap(
        style->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSize, iconSize));
    line.icon->setAccessibleName(TfrmModernOptions::tr("Warning"));
    grid->addWidget(line.text, row, 0);
    grid->addWidget(line.icon, row, 1);
    grid->addWidget(line.warning, row, 2);
    // The text's accessible name already says "below 3:1".
    toolkit::leaveOutOfAccessibility(line.icon);
    toolkit::leaveOutOfAccessibility(line.warning);
    return line;
}

// Shows the line for a colour against the track, or hides it when there is no colour.
void showContrast(const ContrastLine &line, const QString &prefix, std::optional<TColor> colour,
                  TColor track)
{
    // With a colour, all three labels are shown first and the icon and warning are then corrected
    // at the end from the ratio. Without one, the old text stays in the hidden labels and is
    // rewritten when a colour returns.
    for (QLabel *label : { line.text, line.icon, line.warning })
        label->setVisible(colour.has_value());
    if (!colour)
        return;
    const double ratio = stylegen::contrastRatio(*colour, track, toolkit::desktopPalette());
    // "Contrast 4.50:1": the ratio as the command line writes it, in the window's words.
    const QString ratioText
        = QString::fromStdString(stylegen::contrastText(ratio)).section(u' ', -1).chopped(2);
    // The text before this keeps the last word of the command line's wording and drops its ":1",
    // so "4.50:1" becomes "4.50". With the prefix "Hover: " the line reads "Hover: Contrast
    // 4.50:1"; the thumb's line has an empty prefix.
    const QString text = prefix + TfrmModernOptions::tr("Contrast %1:1").arg(ratioText);
    // Judged on the ratio itself, not on the formatted text, so rounding for display has no say in
    // the warning.
    const bool below = stylegen::belowContrastMinimum(ratio);
    line.text->setText(text);
    line.text->setAccessibleName(below ? TfrmModernOptions::tr("%1, below 3:1").arg(text) : text);
    line.icon->setVisible(below);
    line.warning->setVisible(below);
}

} // namespace

// The order is part of the design: controls first, then layouts, tab order, starting values, and
// the connections last. setOptions() and setMainChoice() touch nearly every control and all
// contrast lines, so they need the finished window, and with nothing connected yet they report
// nothing.
TfrmModernOptions::TfrmModernOptions(QWidget *parent)
    : QDialog(parent, Qt::Tool)
    , d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("frmModernOptions"));
    setWindowTitle(tr("Modern CSS Options"));
    // A window does not take its parent's font.
    setFont(toolkit::designFont(QStringLiteral("Tahoma"), 8));

    d->cboWidth = new QComboBox;
    d->cboWidth->setObjectName(QStringLiteral("cboWidth"));
    // The items must stand in the order of the BarWidth values: setOptions() and options() cast
    // between the enum and the index, with no table in between.
    d->cboWidth->addItems(
        { tr("Auto", "bar width"), tr("Thin", "bar width"), tr("None", "bar width") });
    // Qt names a combo box by its current item, and its label by the buddy relation.
    setToolTipAndName(d->cboWidth, QString(),
                      tr("The bar's width: the browser's own, its thin one, or none "
                         "(the page still scrolls by wheel and keys)"));
    d->lblWidth = newLabel(tr("&Width"), d->cboWidth, QStringLiteral("lblWidth"));
    d->cboWidth->view()->setAccessibleName(tr("Widths"));

    d->spnThumbRadius = new QSpinBox;
    d->spnThumbRadius->setObjectName(QStringLiteral("spnThumbRadius"));
    // The spin box clamps what setOptions() hands it, so options() returns a radius from 0 to
    // maxThumbRadius whatever was put in.
    d->spnThumbRadius->setRange(0, stylegen::maxThumbRadius);
    d->spnThumbRadius->setSuffix(tr(" px"));
    setToolTipAndName(d->spnThumbRadius, tr("Thumb radius"),
                      tr("Rounds the thumb's corners in browsers that have the "
                         "::-webkit-scrollbar rules; the classic 3-D thumb is square"));
    d->lblThumbRadius
        = newLabel(tr("Thumb &radius"), d->spnThumbRadius, QStringLiteral("lblThumbRadius"));

    d->hover = newStateColourInput(this, QStringLiteral("Hover"),
                                   { tr("Hover"), tr("&Hover Color"), tr("Automatic hover color"),
                                     tr("The thumb's colour under the pointer") });
    d->pressed
        = newStateColourInput(this, QStringLiteral("Pressed"),
                              { tr("Pressed"), tr("&Pressed Color"), tr("Automatic pressed color"),
                                tr("The thumb's colour while it is held") });

    auto *form = new QFormLayout;
    form->addRow(d->lblWidth, d->cboWidth);
    form->addRow(d->lblThumbRadius, d->spnThumbRadius);
    for (const StateColourInput *input : { &d->hover, &d->pressed }) {
        auto *row = new QHBoxLayout;
        row->addWidget(input->picker);
        row->addWidget(input->automatic);
        // The field of this row is a layout, which cannot be a buddy, so the shortcut letter works
        // through the buddy newLabel() has set on the picker.
        form->addRow(input->label, row);
    }

    auto *scopeBox = new QGroupBox(tr("Apply to"));
    scopeBox->setObjectName(QStringLiteral("grpScope"));
    // The group is exclusive, so checking one button unchecks the others. setOptions() in this
    // constructor checks the first one, which keeps checkedId() from being -1 when options() casts
    // it to a Scope.
    d->scopes = new QButtonGroup(this);
    const struct
    {
        stylegen::Scope scope;
        const char *name;
        QString text;
        QString accessible;
        QString tip;
    } scopes[] = {
        { stylegen::Scope::Html, "rbScopeHtml", tr("Whole page (htm&l)"), tr("Whole page (html)"),
          tr("Style the page's own scroll bars (the root element) and, since elements inherit "
             "the colours, those of every scrolling element in it") },
        { stylegen::Scope::Viewport, "rbScopeViewport", tr("Page's &own bars only"),
          tr("Page's own bars only"),
          tr("Style the page's own scroll bars alone; scrolling elements inside keep the "
             "browser's") },
        { stylegen::Scope::All, "rbScopeAll", tr("Every scrolling &element (*)"),
          tr("Every scrolling element (*)"), tr("Style the scroll bars of every element") },
        { stylegen::Scope::Class, "rbScopeClass", tr("Elements with &class:"),
          tr("Elements with class"), tr("Style the scroll bars of the elements of one class") },
    };
    auto *scopeLayout = new QGridLayout(scopeBox);
    int row = 0;
    for (const auto &scope : scopes) {
        auto *button = new QRadioButton(scope.text);
        button->setObjectName(QLatin1String(scope.name));
        setToolTipAndName(button, scope.accessible, scope.tip);
        // The button's id is its scope, whatever row it stands in.
        d->scopes->addButton(button, static_cast<int>(scope.scope));
        scopeLayout->addWidget(button, row++, 0);
    }
    d->edtClassName = new QLineEdit;
    d->edtClassName->setObjectName(QStringLiteral("edtClassName"));
    // Owned by the field, so the two go together.
    d->edtClassName->setValidator(new ClassNameValidator(d->edtClassName));
    // Far more than a class name needs; the text stays readable whatever is pasted.
    d->edtClassName->setMaxLength(64);
    // Sends the field's events through eventFilter(), which needs to see the focus leave.
    d->edtClassName->installEventFilter(this);
    setToolTipAndName(d->edtClassName, tr("Class name"),
                      tr("A CSS class name: letters, digits, '-' and '_', not starting "
                         "with a digit"));
    // The class field goes beside the last radio button: after four entries row is 4, so this is
    // row 3. The Class entry must therefore stay last in the table above.
    scopeLayout->addWidget(d->edtClassName, row - 1, 1);

    auto *contrastBox = new QGroupBox(tr("Contrast against the track"));
    contrastBox->setObjectName(QStringLiteral("grpContrast"));
    contrastBox->setToolTip(tr("Scroll-bar parts need 3:1 against their track to be "
                               "seen (WCAG 1.4.11)"));
    auto *contrastGrid = new QGridLayout(contrastBox);
    d->thumbContrast = newContrastLine(contrastGrid, QString(), style());
    // The object names are built from the state ("lblHoverContrast"), not the translated caption,
    // so they are the same in every language.
    for (StateColourInput *input : { &d->hover, &d->pressed })
        input->contrast = newContrastLine(contrastGrid, input->state, style());
    // Spare width goes to the last column, which keeps the icon and the warning close to the
    // ratio.
    contrastGrid->setColumnStretch(2, 1);

    d->chkRemember = new QCheckBox(tr("Re&member my choices"));
    d->chkRemember->setObjectName(QStringLiteral("chkRemember"));
    setToolTipAndName(d->chkRemember, tr("Remember my choices"),
                      tr("Keep the type, the colours and every option for the next "
                         "start; unchecked, nothing is stored"));
    d->btnReset = new QPushButton(tr("Reset"));
    d->btnReset->setObjectName(QStringLiteral("btnReset"));
    // Enter in the class field must not reset the options.
    d->btnReset->setAutoDefault(false);
    setToolTipAndName(d->btnReset, tr("Reset"),
                      tr("Every option of this window back to its default"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(d->chkRemember);
    bottom->addStretch(1);
    bottom->addWidget(d->btnReset);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(scopeBox);
    layout->addWidget(contrastBox);
    layout->addLayout(bottom);
    // The window takes the size its contents ask for and cannot be resized by hand; it follows
    // along when contrast lines appear or disappear.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // button() takes an id, which is a Scope value and not a row, hence 0, 3, 1, 2. The chain is
    // set after the layouts are in place, since setTabOrder() needs both widgets in the same
    // window.
    const QList<QWidget *> tabOrder {
        d->cboWidth,          d->spnThumbRadius,    d->hover.picker,      d->hover.automatic,
        d->pressed.picker,    d->pressed.automatic, d->scopes->button(0), d->scopes->button(3),
        d->scopes->button(1), d->scopes->button(2), d->edtClassName,      d->chkRemember,
        d->btnReset
    };
    for (qsizetype i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);

    setOptions({});
    setMainChoice(d->thumb, d->track, false);

    // User-only signals: a value set from the program reports nothing (the spin box's value is
    // set under a signal blocker).
    const auto changed = [this] { emit optionsChanged(); };
    // activated comes from the user's choice alone; currentIndexChanged would also fire when
    // setOptions() sets the index.
    connect(d->cboWidth, &QComboBox::activated, this, changed);
    connect(d->spnThumbRadius, &QSpinBox::valueChanged, this, changed);
    for (const StateColourInput *input : { &d->hover, &d->pressed }) {
        // Shared by the picker and its box. Checking the box makes colour() empty, so show()
        // disables the picker and puts the thumb's colour in it; unchecking reads that same colour
        // back as the starting choice and enables the picker. The contrast line then appears or
        // goes accordingly.
        const auto stateChanged = [this, input] {
            input->show(input->colour(), d->thumb);
            showContrasts();
            emit optionsChanged();
        };
        connect(input->picker, &TColorPickerButton::OnChange, this, stateChanged);
        connect(input->automatic, &QCheckBox::clicked, this, stateChanged);
    }
    connect(d->scopes, &QButtonGroup::idClicked, this, [this](int id) {
        // Enabled or disabled before markClassName(), which colours the field only while it is
        // enabled.
        d->edtClassName->setEnabled(id == static_cast<int>(stylegen::Scope::Class));
        markClassName();
        emit optionsChanged();
    });
    // textEdited is silent for setText(), so neither setOptions() nor the fall-back in
    // eventFilter() comes through here. Text that is not yet a name is marked but not reported:
    // className keeps the previous name, and so does options().
    connect(d->edtClassName, &QLineEdit::textEdited, this, [this](const QString &text) {
        markClassName();
        if (!d->edtClassName->hasAcceptableInput())
            return;
        d->className = text.toStdString();
        emit optionsChanged();
    });
    connect(d->chkRemember, &QCheckBox::clicked, this, [this] { emit rememberChanged(); });
    // setOptions() reports nothing, so the signal is sent by hand. "Remember my choices" is not
    // part of ModernOptions and keeps its state, as do the main window's colours.
    connect(d->btnReset, &QPushButton::clicked, this, [this] {
        setOptions({});
        emit optionsChanged();
    });
}

// Defined here, where Private is complete; unique_ptr could not delete it from the header.
TfrmModernOptions::~TfrmModernOptions() = default;

void TfrmModernOptions::setOptions(const stylegen::ModernOptions &options)
{
    d->cboWidth->setCurrentIndex(static_cast<int>(options.width));
    {
        // valueChanged fires for program changes too, so it is blocked for just this one call; the
        // box still shows the new value.
        const QSignalBlocker quiet(d->spnThumbRadius);
        d->spnThumbRadius->setValue(options.thumbRadius);
    }
    d->hover.show(options.hover, d->thumb);
    d->pressed.show(options.pressed, d->thumb);
    d->scopes->button(static_cast<int>(options.scope))->setChecked(true);
    d->edtClassName->setEnabled(options.scope == stylegen::Scope::Class);
    // A name the text could not use is replaced by an empty one, so it cannot come back out
    // through options().
    d->className = stylegen::isCssIdentifier(options.className) ? options.className : std::string();
    d->edtClassName->setText(QString::fromStdString(d->className));
    // These two come last because they read what was set above: the field's text and enabled
    // state, and the states' colours.
    markClassName();
    showContrasts();
}

// Built from the controls at each call, except the class name, which is the last accepted one and
// not what the field shows mid-typing. It is returned whatever the scope, so switching away from
// the class scope and back does not lose it.
stylegen::ModernOptions TfrmModernOptions::options() const
{
    return { .width = static_cast<stylegen::BarWidth>(d->cboWidth->currentIndex()),
             .thumbRadius = d->spnThumbRadius->value(),
             .hover = d->hover.colour(),
             .pressed = d->pressed.colour(),
             .scope = static_cast<stylegen::Scope>(d->scopes->checkedId()),
             .className = d->className };
}

void TfrmModernOptions::setRemember(bool remember)
{
    d->chkRemember->setChecked(remember);
}

bool TfrmModernOptions::remember() const
{
    return d->chkRemember->isChecked();
}

void TfrmModernOptions::setMainChoice(TColor thumb, TColor track, bool classic3D)
{
    // Stored before the loop and showContrasts(), which both work from these values. A state with
    // its own colour keeps it; an automatic one takes the new thumb.
    d->thumb = thumb;
    d->track = track;
    // "Automatic" follows the thumb, so an unchecked box starts from the thumb's colour.
    for (const StateColourInput *input : { &d->hover, &d->pressed })
        input->show(input->colour(), thumb);
    // Disabled, not cleared: the radius survives a spell of "Classic 3-D" and options() goes on
    // returning it.
    d->lblThumbRadius->setEnabled(!classic3D);
    d->spnThumbRadius->setEnabled(!classic3D);
    showContrasts();
}

void TfrmModernOptions::placeBeside(QWidget *window)
{
    // Gives the window its final size before it is measured, as it may not have been shown yet.
    adjustSize();
    const QRect main = window->frameGeometry();
    // The frame this window will get, taken as the main window's own.
    const QSize frame = main.size() - window->geometry().size();
    constexpr int gap = 8;
    // Without a screen, the main window's own frame stands in for the free area.
    const QScreen *screen = window->screen();
    // All in device-independent pixels, as the screen's free area is given.
    const toolkit::BesidePlacement place = toolkit::besidePlacement(
        main, size() + frame, screen ? screen->availableGeometry() : main, gap);
    // Moved only when the placement asks for it, so a main window with room beside it is left
    // alone. Both positions are those of the frame's corner, which is what move() takes: a 300 by
    // 400 window with a 4 by 30 frame is placed as 304 by 430.
    if (place.main != main.topLeft())
        window->move(place.main);
    move(place.tool);
}

bool TfrmModernOptions::eventFilter(QObject *watched, QEvent *event)
{
    // A name left half-typed goes back to the one in use.
    if (watched == d->edtClassName && event->type() == QEvent::FocusOut
        && !d->edtClassName->hasAcceptableInput()) {
        // Nothing is reported, since the name in use has not changed. If there is none yet, the
        // field becomes empty and stays red while enabled.
        d->edtClassName->setText(QString::fromStdString(d->className));
        markClassName();
    }
    // The event goes on to the field in either case, which still has to handle losing the focus.
    return QDialog::eventFilter(watched, event);
}

void TfrmModernOptions::showContrasts()
{
    // The thumb has a colour at all times, so its line stays visible; an automatic state passes no
    // colour and its line is hidden.
    showContrast(d->thumbContrast, QString(), d->thumb, d->track);
    for (const StateColourInput *input : { &d->hover, &d->pressed })
        showContrast(input->contrast, tr("%1: ").arg(input->caption), input->colour(), d->track);
}

void TfrmModernOptions::markClassName()
{
    // Red while the field holds no name the text can use.
    // Only the base colour is set; everything else still comes from the window.
    QPalette palette;
    if (d->edtClassName->isEnabled() && !d->edtClassName->hasAcceptableInput())
        palette.setColor(QPalette::Base, QColor(0xFF, 0xD8, 0xD8));
    // Set in both cases: the untouched palette is what takes the red away again once the name is
    // acceptable or the field is disabled.
    d->edtClassName->setPalette(palette);
}
