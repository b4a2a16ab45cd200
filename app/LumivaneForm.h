// SPDX-License-Identifier: MIT
#pragma once

#include "stylegen/StyleCode.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

namespace Ui {
class TfrmLumivane;
}
class TfrmModernOptions;

// The main window: the type selector, the five colour inputs, "Get Code", "Close", "Modern CSS",
// "Classic 3-D", "Options..." (the modern options' tool window) and the preview. The controls and
// their bindings to the handlers come from LumivaneForm.ui; the logic lives in stylegen/ and
// preview/.
class TfrmLumivane : public QWidget
{
    Q_OBJECT

public:
    // The preview file goes to previewDirectory (ending in '/'); by default, beside the
    // executable, worked out anew at each refresh. The window starts from the remembered choice
    // when there is one (app/ChoiceStore.h), else from the start choice.
    explicit TfrmLumivane(QWidget *parent = nullptr);
    explicit TfrmLumivane(std::string previewDirectory, QWidget *parent = nullptr);
    ~TfrmLumivane() override;

    // The full path of the preview file the next refresh writes.
    std::string previewPath() const;

    // The last generated style text; empty until the first refresh.
    const std::string &styleCode() const { return FStyleCode; }

    // The steps of a refresh, in order. A refresh whose write fails ends after PageBuilt.
    enum class RefreshStep { Generated, PageBuilt, Written, Requested };
    Q_ENUM(RefreshStep)

signals:
    // As each step of a refresh ends (not for the one at construction, which runs before anyone
    // can listen): what a refresh costs and how often it runs can be watched from outside.
    void refreshStepDone(TfrmLumivane::RefreshStep step);

public slots:
    void cboSBTypeChange();
    void cpbScrollbarColorChange();
    void chkModernCSSClick();
    void chkClassic3DClick();
    void btnOptionsClick();
    void btnOkClick();
    void btnCloseClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void FormCreate(const stylegen::StyleChoice &start);
    void OptionsChange();
    void RememberChange();
    void ShowMainChoiceInOptions();
    void StoreChoice();
    void StorePendingChoice();
    stylegen::StyleChoice CurrentChoice() const;
    void EnableColorControls(std::int32_t typeIndex);
    bool modernCss() const;
    bool classic3D() const;
    void BuildStyleCode();
    void UpdatePreview();

    std::unique_ptr<Ui::TfrmLumivane> ui;
    std::string FPreviewDirectory; // empty: beside the executable
    std::string FStyleCode;
    // The modern options live here; their window shows them while it is open.
    stylegen::ModernOptions FOptions;
    bool FRemember = false;
    // What the store holds, as far as this window knows; nothing: unknown or not stored.
    std::optional<stylegen::StyleChoice> FStoredChoice;
    // While "Remember my choices" is checked, a change only starts this; the store is written
    // when it runs out, when the window closes and when the program ends, never on the change's
    // own path.
    QTimer FStoreTimer;
    QPointer<TfrmModernOptions> FOptionsWindow;
};
