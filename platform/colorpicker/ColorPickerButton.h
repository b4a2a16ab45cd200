#pragma once

#include "Colors.h"

#include <QString>
#include <QWidget>

// A button that shows a colour as a bar and drops down a palette to choose another from its
// arrow part. It never takes the keyboard focus.
class TColorPickerButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int SelectionColor READ SelectionColor WRITE setSelectionColor)
    Q_PROPERTY(QString CustomText READ CustomText WRITE setCustomText)
    Q_PROPERTY(QString DefaultText READ DefaultText WRITE setDefaultText)
    Q_PROPERTY(int PopupSpacing READ PopupSpacing WRITE setPopupSpacing)
    Q_PROPERTY(bool ShowSystemColors READ ShowSystemColors WRITE setShowSystemColors)

public:
    explicit TColorPickerButton(QWidget *parent = nullptr);
    ~TColorPickerButton() override;

    // The held colour. Setting it from the program raises no OnChange.
    TColor SelectionColor() const;
    void setSelectionColor(TColor color);

    QString CustomText() const;
    void setCustomText(const QString &text);
    QString DefaultText() const;
    void setDefaultText(const QString &text);
    int PopupSpacing() const;
    void setPopupSpacing(int spacing);
    bool ShowSystemColors() const;
    void setShowSystemColors(bool show);

    QSize sizeHint() const override;

signals:
    // Raised after a user's accepted choice is stored, only when it differs from the held colour.
    void OnChange();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Private;
    Private *d;
};
