#include "LumivaneForm.h"

#include "AppDir.h"
#include "AppIcon.h"
#include "Errors.h"
#include "Fonts.h"
#include "OpenCodeWindow.h"
#include "PreviewPage.h"
#include "StyleCode.h"
#include "TextFile.h"

TfrmLumivane::TfrmLumivane(QWidget *parent)
    : QWidget(parent)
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
    lblScrollbarColor->setEnabled(typeIndex >= 0);
    cpbScrollbarColor->setEnabled(typeIndex >= 0);
    lblArrowColor->setEnabled(typeIndex >= 1);
    cpbArrowColor->setEnabled(typeIndex >= 1);
    lblBorderColor->setEnabled(typeIndex >= 1);
    cpbBorderColor->setEnabled(typeIndex >= 1);
    lblBKGColor->setEnabled(typeIndex >= 2);
    cpbBKGColor->setEnabled(typeIndex >= 2);
    lblShadowColor->setEnabled(typeIndex >= 2);
    cpbShadowColor->setEnabled(typeIndex >= 2);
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
    const std::string path = GetAppDir() + preview::previewFileName;
    toolkit::saveTextToFile(page, path);
    reached(RefreshStep::Written);
    EmbeddedWB1->NavigateToFile(path);
    reached(RefreshStep::Requested);
}
