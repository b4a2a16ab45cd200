// SPDX-License-Identifier: MIT
#include "app/LumivaneForm.h"

#include "app/AppIcon.h"
#include "app/ChoiceStore.h"
#include "app/ModernOptionsForm.h"
#include "codewindow/OpenCodeWindow.h"
#include "preview/AppDir.h"
#include "preview/PreviewFile.h"
#include "preview/PreviewPage.h"
#include "stylegen/StyleCode.h"
#include "toolkit/Accessibility.h"
#include "toolkit/Colors.h"
#include "toolkit/Errors.h"
#include "toolkit/Fonts.h"
#include "toolkit/Product.h"
#include "ui_LumivaneForm.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QItemDelegate>
#include <QProxyStyle>
#include <QStyleFactory>

#include <cstdio>

namespace {

// A drop-down list opens its items below the field, whatever the application style prefers.
class DropDownListStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    // The list's place is worked out from this rectangle's edges; one pixel more each way puts
    // the list next to the field instead of over its last row.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override
    {
        const QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
        if (control == CC_ComboBox && part == SC_ComboBoxListBoxPopup)
            return rect.adjusted(0, -1, 0, 1);
        return rect;
    }
};

// The items of a drop-down list are a fixed number of pixels high.
class FixedHeightItems : public QItemDelegate
{
public:
    FixedHeightItems(int height, QObject *parent)
        : QItemDelegate(parent)
        , m_height(height)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return { QItemDelegate::sizeHint(option, index).width(), m_height };
    }

private:
    int m_height;
};

constexpr int typeListItemHeight = 13;

// Long enough to take a burst of changes (a held arrow key in the type list) as one write, short
// enough that a choice is kept about as soon as it is made.
constexpr int storeDelayMs = 300;

} // namespace

TfrmLumivane::TfrmLumivane(QWidget *parent)
    : TfrmLumivane(std::string(), parent)
{
}

TfrmLumivane::TfrmLumivane(std::string previewDirectory, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TfrmLumivane>())
    , FPreviewDirectory(std::move(previewDirectory))
{
    setFont(toolkit::designFont(QStringLiteral("Tahoma"), 8));
    ui->setupUi(this);
    const std::optional<stylegen::StyleChoice> remembered = app::rememberedChoice();
    const stylegen::StyleChoice start = remembered.value_or(stylegen::startChoice);
    FRemember = remembered.has_value();
    FStoredChoice = remembered;
    FOptions = start.options;
    FStoreTimer.setSingleShot(true);
    FStoreTimer.setInterval(storeDelayMs);
    connect(&FStoreTimer, &QTimer::timeout, this,
            [this] { toolkit::guarded([this] { StoreChoice(); }); });
    // Before FormCreate's first refresh; a colour set from the program raises no change.
    ui->cpbScrollbarColor->setSelectionColor(start.scrollbar);
    ui->cpbArrowColor->setSelectionColor(start.arrow);
    ui->cpbBorderColor->setSelectionColor(start.border);
    ui->cpbBKGColor->setSelectionColor(start.background);
    ui->cpbShadowColor->setSelectionColor(start.shadow);
    setWindowTitle(toolkit::applicationTitle());
    setWindowIcon(lumivaneIcon());
    toolkit::presentAsFrame(this);
    // A child made after the layout's widgets outlives the combo box that uses it.
    auto *listStyle = new DropDownListStyle(QStyleFactory::create(style()->name()));
    listStyle->setParent(this);
    ui->cboSBType->setStyle(listStyle);
    // After the style: a change of style puts the combo box's own delegate back.
    ui->cboSBType->setItemDelegate(new FixedHeightItems(typeListItemHeight, ui->cboSBType));
    // Its drop-down list takes the focus; unnamed, it is read as a bare "list".
    ui->cboSBType->view()->setAccessibleName(tr("Scrollbar types"));
    for (QLabel *label : { ui->lblSBType, ui->lblScrollbarColor, ui->lblArrowColor,
                           ui->lblBorderColor, ui->lblBKGColor, ui->lblShadowColor })
        label->adjustSize();
    FormCreate(start);
}

TfrmLumivane::~TfrmLumivane()
{
    // The program ends (a normal exit, or a termination signal turned into one): no box can be
    // answered now, so a failure goes to standard error.
    try {
        StorePendingChoice();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", toolkit::programName, error.what());
    }
}

std::string TfrmLumivane::previewPath() const
{
    return (FPreviewDirectory.empty() ? GetAppDir() : FPreviewDirectory) + preview::previewFileName;
}

void TfrmLumivane::closeEvent(QCloseEvent *event)
{
    // The tool window belongs to this one and goes with it.
    if (FOptionsWindow)
        FOptionsWindow->close();
    toolkit::guarded([this] { StorePendingChoice(); });
    QWidget::closeEvent(event);
}

void TfrmLumivane::FormCreate(const stylegen::StyleChoice &start)
{
    toolkit::guarded([this, &start] {
        // From the program: raises neither activated() nor clicked().
        ui->cboSBType->setCurrentIndex(start.typeIndex);
        ui->chkModernCSS->setChecked(start.modern);
        ui->chkClassic3D->setChecked(start.classic);
        EnableColorControls(ui->cboSBType->currentIndex());
        UpdatePreview();
    });
}

void TfrmLumivane::cboSBTypeChange()
{
    toolkit::guarded([this] {
        EnableColorControls(ui->cboSBType->currentIndex());
        UpdatePreview();
    });
}

void TfrmLumivane::cpbScrollbarColorChange()
{
    toolkit::guarded([this] { UpdatePreview(); });
}

void TfrmLumivane::chkModernCSSClick()
{
    toolkit::guarded([this] {
        EnableColorControls(ui->cboSBType->currentIndex());
        // Its options mean nothing without the modern rules, and its button is now disabled.
        if (!modernCss() && FOptionsWindow)
            FOptionsWindow->close();
        UpdatePreview();
    });
}

void TfrmLumivane::chkClassic3DClick()
{
    toolkit::guarded([this] { UpdatePreview(); });
}

void TfrmLumivane::btnOptionsClick()
{
    toolkit::guarded([this] {
        if (!FOptionsWindow) {
            FOptionsWindow = new TfrmModernOptions(this);
            FOptionsWindow->setOptions(FOptions);
            FOptionsWindow->setRemember(FRemember);
            ShowMainChoiceInOptions();
            connect(FOptionsWindow, &TfrmModernOptions::optionsChanged, this,
                    &TfrmLumivane::OptionsChange);
            connect(FOptionsWindow, &TfrmModernOptions::rememberChanged, this,
                    &TfrmLumivane::RememberChange);
            FOptionsWindow->placeBeside(this);
        }
        // One window at a time: a second click brings it forward. Active, so that its keys
        // (Escape, the mnemonics) work at once; a tool window is not activated by being shown.
        if (FOptionsWindow->isVisible())
            FOptionsWindow->raise();
        FOptionsWindow->show();
        FOptionsWindow->activateWindow();
    });
}

void TfrmLumivane::OptionsChange()
{
    toolkit::guarded([this] {
        FOptions = FOptionsWindow->options();
        UpdatePreview();
    });
}

void TfrmLumivane::RememberChange()
{
    toolkit::guarded([this] {
        FRemember = FOptionsWindow->remember();
        FStoredChoice.reset();
        FStoreTimer.stop();
        // At once: the user hears now whether the choice can be kept.
        if (FRemember)
            StoreChoice();
        else
            app::forgetChoice();
    });
}

void TfrmLumivane::btnOkClick()
{
    toolkit::guarded([this] { codewindow::showCodeWindow(FStyleCode); });
}

void TfrmLumivane::btnCloseClick()
{
    toolkit::guarded([this] { close(); });
}

void TfrmLumivane::EnableColorControls(std::int32_t typeIndex)
{
    using stylegen::ScrollbarType;
    const std::optional<ScrollbarType> type = stylegen::scrollbarType(typeIndex);
    // Each type uses the inputs of the simpler ones and adds its own.
    const auto uses = [&type](ScrollbarType least) { return type && *type >= least; };
    ui->lblScrollbarColor->setEnabled(uses(ScrollbarType::Basic));
    ui->cpbScrollbarColor->setEnabled(uses(ScrollbarType::Basic));
    ui->lblArrowColor->setEnabled(uses(ScrollbarType::Flat));
    ui->cpbArrowColor->setEnabled(uses(ScrollbarType::Flat));
    ui->lblBorderColor->setEnabled(uses(ScrollbarType::Flat));
    ui->cpbBorderColor->setEnabled(uses(ScrollbarType::Flat));
    // The modern text takes its track colour from the background input, whatever the type.
    const bool background = uses(ScrollbarType::Shadow) || (type && modernCss());
    ui->lblBKGColor->setEnabled(background);
    ui->cpbBKGColor->setEnabled(background);
    ui->lblShadowColor->setEnabled(uses(ScrollbarType::Shadow));
    ui->cpbShadowColor->setEnabled(uses(ScrollbarType::Shadow));
    // The 3-D bar and the options are ways of writing the modern rules; without them they have
    // nothing to change.
    ui->chkClassic3D->setEnabled(modernCss());
    ui->btnOptions->setEnabled(modernCss());
}

bool TfrmLumivane::modernCss() const
{
    return ui->chkModernCSS->isChecked();
}

bool TfrmLumivane::classic3D() const
{
    return ui->chkClassic3D->isChecked();
}

void TfrmLumivane::ShowMainChoiceInOptions()
{
    FOptionsWindow->setMainChoice(ui->cpbScrollbarColor->SelectionColor(),
                                  ui->cpbBKGColor->SelectionColor(), classic3D());
}

stylegen::StyleChoice TfrmLumivane::CurrentChoice() const
{
    return { .typeIndex = ui->cboSBType->currentIndex(),
             .scrollbar = ui->cpbScrollbarColor->SelectionColor(),
             .arrow = ui->cpbArrowColor->SelectionColor(),
             .border = ui->cpbBorderColor->SelectionColor(),
             .background = ui->cpbBKGColor->SelectionColor(),
             .shadow = ui->cpbShadowColor->SelectionColor(),
             .modern = modernCss(),
             .classic = classic3D(),
             .options = FOptions };
}

void TfrmLumivane::BuildStyleCode()
{
    // The desktop's colours as they are now, once for the whole text: a palette change shows at
    // the next refresh, and cannot split two mentions of one colour.
    FStyleCode = stylegen::styleText(CurrentChoice(), toolkit::desktopPalette());
}

void TfrmLumivane::UpdatePreview()
{
    BuildStyleCode();
    emit refreshStepDone(RefreshStep::Generated);
    const std::string page = preview::BuildPreviewPage(
        FStyleCode,
        modernCss() ? preview::PageNote::TodaysBrowsers : preview::PageNote::InternetExplorer);
    emit refreshStepDone(RefreshStep::PageBuilt);
    // One path text, both for the write and for the pane.
    const std::string path = previewPath();
    // Other windows run from the same executable write the same file: it stays held until the
    // pane has read this page back, so none of their writes can come in between.
    const preview::HeldPreviewFile written = preview::HeldPreviewFile::write(page, path);
    emit refreshStepDone(RefreshStep::Written);
    ui->EmbeddedWB1->NavigateToFile(path, written.bytes());
    emit refreshStepDone(RefreshStep::Requested);
    // The contrast lines follow the colours of this window too.
    if (FOptionsWindow)
        ShowMainChoiceInOptions();
    if (FRemember && !FStoreTimer.isActive())
        FStoreTimer.start();
}

void TfrmLumivane::StoreChoice()
{
    // A write costs a millisecond or more (new file, flush to the disk, rename): none for a
    // choice that is stored already, such as the one at start.
    const stylegen::StyleChoice choice = CurrentChoice();
    if (FStoredChoice == choice)
        return;
    app::rememberChoice(choice);
    FStoredChoice = choice;
}

void TfrmLumivane::StorePendingChoice()
{
    if (!FStoreTimer.isActive())
        return;
    FStoreTimer.stop();
    StoreChoice();
}
