#pragma once

#include "ui_LumivaneForm.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

// The main window: the type selector, the five colour inputs, "Get Code", "Close", "Modern CSS"
// and the preview.
// Controls are public, as the layout declares them; the logic lives in stylegen/ and preview/.
class TfrmLumivane : public QWidget, public Ui::TfrmLumivane
{
    Q_OBJECT

public:
    // The preview file goes to previewDirectory (ending in '/'); by default, beside the
    // executable, worked out anew at each refresh.
    explicit TfrmLumivane(QWidget *parent = nullptr);
    explicit TfrmLumivane(std::string previewDirectory, QWidget *parent = nullptr);
    ~TfrmLumivane() override;

    // The full path of the preview file the next refresh writes.
    std::string previewPath() const;

    // The last generated style text; empty until the first refresh.
    const std::string &styleCode() const { return FStyleCode; }
    // How many refreshes have run, the one at construction included.
    int refreshCount() const { return FRefreshCount; }

    // The steps of a refresh, in order; a probe set here is told as each one ends (the benchmark
    // times them). Empty by default.
    enum class RefreshStep { Generated, PageBuilt, Written, Requested };
    void setRefreshProbe(std::function<void(RefreshStep)> probe)
    {
        FRefreshProbe = std::move(probe);
    }

signals:
    // After every generation of the style text, the first one included.
    void styleCodeGenerated();

public slots:
    void cboSBTypeChange();
    void cpbScrollbarColorChange();
    void chkModernCSSClick();
    void btnOkClick();
    void btnCloseClick();

private:
    void FormCreate();
    void EnableColorControls(std::int32_t typeIndex);
    bool modernCss() const;
    void BuildStyleCode();
    void UpdatePreview();

    friend class TestLumivaneForm;

    std::string FPreviewDirectory; // empty: beside the executable
    std::string FStyleCode;
    int FRefreshCount = 0;
    std::function<void(RefreshStep)> FRefreshProbe;
};
