#pragma once

#include "features/content/recording/model/teleprompter_preferences.h"
#include "features/content/recording/provider/recording_preferences_view_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>


// What the recording settings section shows and does. It keeps a working copy of the user's
// defaults, taken from the view model whenever it holds another user's values than the copy (or
// there is no copy yet); later loads and saves for the same user leave the copy alone, so edits
// made meanwhile stay. Edits change only the copy; `save` stores it and reports the outcome as a
// notice of the engine the section is shown in.
class RecordingSettingsSectionController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(RecordingPreferencesViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY changed)
    Q_PROPERTY(bool hasWorkingCopy READ hasWorkingCopy NOTIFY changed)
    Q_PROPERTY(bool showsSpinner READ showsSpinner NOTIFY changed)
    Q_PROPERTY(TeleprompterPreferences workingCopy READ workingCopyOrDefaults NOTIFY changed)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY changed)
    Q_PROPERTY(QString fontSizeText READ fontSizeText NOTIFY changed)
    Q_PROPERTY(QString scrollSpeedText READ scrollSpeedText NOTIFY changed)
    Q_PROPERTY(QString lineHeightText READ lineHeightText NOTIFY changed)
    Q_PROPERTY(QString textWidthText READ textWidthText NOTIFY changed)
    Q_PROPERTY(QString verticalPositionText READ verticalPositionText NOTIFY changed)
    Q_PROPERTY(QString overlayOpacityText READ overlayOpacityText NOTIFY changed)

public:
    explicit RecordingSettingsSectionController(QObject* parent = nullptr);

    RecordingPreferencesViewModel* viewModel() const { return viewModel_; }
    void setViewModel(RecordingPreferencesViewModel* viewModel);

    const std::optional<TeleprompterPreferences>& workingCopy() const { return workingCopy_; }
    bool hasWorkingCopy() const { return workingCopy_.has_value(); }
    bool showsSpinner() const;
    bool isSaving() const;

    QString fontSizeText() const;
    QString scrollSpeedText() const;
    QString lineHeightText() const;
    QString textWidthText() const;
    QString verticalPositionText() const;
    QString overlayOpacityText() const;

    Q_INVOKABLE void setFontSize(double value) { edit({.fontSize = value}); }
    Q_INVOKABLE void setScrollSpeed(double value) { edit({.scrollSpeed = value}); }
    Q_INVOKABLE void setLineHeight(double value) { edit({.lineHeight = value}); }
    Q_INVOKABLE void setTextWidth(double value) { edit({.textWidth = value}); }
    Q_INVOKABLE void setVerticalPosition(double value) { edit({.verticalPosition = value}); }
    Q_INVOKABLE void setOverlayOpacity(double value) { edit({.overlayOpacity = value}); }
    Q_INVOKABLE void setCountdownSeconds(int seconds) { edit({.countdownSeconds = seconds}); }
    Q_INVOKABLE void retry();
    // Starts the save without waiting; its outcome shows as a notice.
    Q_INVOKABLE void save();

signals:
    void changed();

private:
    TeleprompterPreferences workingCopyOrDefaults() const { return workingCopy_.value_or(TeleprompterPreferences{}); }
    void adoptFromViewModel();
    void edit(const TeleprompterPreferences::Changes& changes);

    QPointer<RecordingPreferencesViewModel> viewModel_;
    QMetaObject::Connection viewModelConnection_;
    std::optional<TeleprompterPreferences> workingCopy_;
};
