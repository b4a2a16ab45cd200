#include "LumivaneForm.h"

#include "AppDir.h"
#include "AppIcon.h"
#include "Errors.h"
#include "Fonts.h"
#include "OpenCodeWindow.h"
#include "PreviewFile.h"
#include "PreviewPage.h"
#include "StyleCode.h"

TfrmLumivane::TfrmLumivane(QWidget *parent)
    : TfrmLumivane(std::string(), parent)
{
}

TfrmLumivane::TfrmLumivane(std::string previewDirectory, QWidget *parent)
    : QWidget(parent)
    , FPreviewDirectory(std::move(previewDirectory))
{
    setFont(toolkit::designFont(QStringLiteral("Tahoma"), 8));
    // The pickers take their initial colours from the layout before its connections are made,
    // so building the window raises no change.
    setupUi(this);
    setWindowTitle(toolkit::applicationTitle());
    setWindowIcon(lumivaneIcon());
    for (QLabel *label : { lblSBType, lblScrollbarColor, lblArrowColor, lblBorderColor, lblBKGColor,
                           lblShadowColor })
        label->adjustSize();
    FormCreate();
}

TfrmLumivane::~TfrmLumivane() = default;

std::string TfrmLumivane::previewPath() const
{
    return (FPreviewDirectory.empty() ? GetAppDir() : FPreviewDirectory) + preview::previewFileName;
}

void TfrmLumivane::FormCreate()
{
    toolkit::guarded([this] {
        cboSBType->setCurrentIndex(0); // from the program: raises no activated()
        EnableColorControls(cboSBType->currentIndex());
        UpdatePreview();
    });
}

void TfrmLumivane::cboSBTypeChange()
{
    toolkit::guarded([this] {
        EnableColorControls(cboSBType->currentIndex());
        UpdatePreview();
    });
}

void TfrmLumivane::cpbScrollbarColorChange()
{
    toolkit::guarded([this] { UpdatePreview(); });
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
    lblScrollbarColor->setEnabled(uses(ScrollbarType::Basic));
    cpbScrollbarColor->setEnabled(uses(ScrollbarType::Basic));
    lblArrowColor->setEnabled(uses(ScrollbarType::Flat));
    cpbArrowColor->setEnabled(uses(ScrollbarType::Flat));
    lblBorderColor->setEnabled(uses(ScrollbarType::Flat));
    cpbBorderColor->setEnabled(uses(ScrollbarType::Flat));
    lblBKGColor->setEnabled(uses(ScrollbarType::Shadow));
    cpbBKGColor->setEnabled(uses(ScrollbarType::Shadow));
    lblShadowColor->setEnabled(uses(ScrollbarType::Shadow));
    cpbShadowColor->setEnabled(uses(ScrollbarType::Shadow));
}

void TfrmLumivane::BuildStyleCode()
{
    FStyleCode = stylegen::BuildStyleCode(
        cboSBType->currentIndex(), cpbScrollbarColor->SelectionColor(),
        cpbArrowColor->SelectionColor(), cpbBorderColor->SelectionColor());
    emit styleCodeGenerated();
}

void TfrmLumivane::UpdatePreview()
{
    const auto reached = [this](RefreshStep step) {
        if (FRefreshProbe)
            FRefreshProbe(step);
    };
    ++FRefreshCount;
    BuildStyleCode();
    reached(RefreshStep::Generated);
    const std::string page = preview::BuildPreviewPage(FStyleCode);
    reached(RefreshStep::PageBuilt);
    // One path text, both for the write and for the pane.
    const std::string path = previewPath();
    // Other windows run from the same executable write the same file: it stays held until the
    // pane has read this page back, so none of their writes can come in between.
    const preview::HeldPreviewFile written = preview::HeldPreviewFile::write(page, path);
    reached(RefreshStep::Written);
    EmbeddedWB1->NavigateToFile(path);
    reached(RefreshStep::Requested);
}
