/*
 * Declares the controller that joins the settings page's sections and hands them to QML as
 * constant pointers. The view models come in as references through Services and are not owned,
 * whereas the section controllers are members and live exactly as long as the page controller.
 * Selection and load state share the changed signal; the pointers never change during a visit.
 */
#pragma once

#include "core/config/app_endpoints.h"
#include "core/view_model/page_controller.h"
#include "features/integrations/presentation/ostrel_mcp_settings_section_controller.h"
#include "features/settings/presentation/about_settings_section_controller.h"
#include "features/settings/presentation/ai_provider_settings_section_controller.h"
#include "features/settings/presentation/content_settings_section_controller.h"
#include "features/settings/presentation/general_settings_section_controller.h"
#include "features/settings/presentation/privacy_security_section_controller.h"
#include "features/settings/presentation/settings_category.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

// Forward declarations are enough here, since these types are used only by reference or pointer.
class AiProviderSettingsViewModel;
class RecordingPreferencesViewModel;
class SettingsViewModel;
class UserSession;
// The generated meta-object code needs the full types behind the pointer properties. These
// includes go into that code only, so files including this header don't pull them in.
Q_MOC_INCLUDE("features/content/recording/provider/recording_preferences_view_model.h")
Q_MOC_INCLUDE("features/settings/provider/settings_view_model.h")

// The settings page's logic for one visit: the eight areas, the one shown (first the one the
// route's "section" value names, then whichever the user picks; picking does not rewrite the
// route), whether the page shows only its progress (the first settings load), the error card of a
// failed settings load or save with its retry, and the controllers of the sections.
class SettingsPageController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes the settings page's controller with the page.")
    // Each area as { label, description, icon }, in order.
    Q_PROPERTY(QVariantList categories READ categories CONSTANT)
    Q_PROPERTY(int selected READ selected NOTIFY changed)
    Q_PROPERTY(bool firstLoad READ isFirstLoad NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(SettingsViewModel* settings READ settings CONSTANT)
    Q_PROPERTY(RecordingPreferencesViewModel* recordingPreferences READ recordingPreferences CONSTANT)
    Q_PROPERTY(GeneralSettingsSectionController* generalSection READ generalSection CONSTANT)
    Q_PROPERTY(ContentSettingsSectionController* contentSection READ contentSection CONSTANT)
    Q_PROPERTY(AiProviderSettingsSectionController* aiSection READ aiSection CONSTANT)
    Q_PROPERTY(OstrelMcpSettingsSectionController* mcpSection READ mcpSection CONSTANT)
    Q_PROPERTY(PrivacySecuritySectionController* privacySection READ privacySection CONSTANT)
    Q_PROPERTY(AboutSettingsSectionController* aboutSection READ aboutSection CONSTANT)

public:
    // Bundles what the sections need. The four references must outlive the controller, and because
    // of them a Services value can be copied but not assigned.
    struct Services {
        SettingsViewModel& settings;
        AiProviderSettingsViewModel& aiProviders;
        RecordingPreferencesViewModel& recordingPreferences;
        UserSession& session;
        AppEnv env;
        OstrelMcpSettingsSectionController::OpenUrl openUrl;
        OstrelMcpSettingsSectionController::CopyText copyText;
    };

    SettingsPageController(Services services, const std::optional<QString>& section, QObject* parent = nullptr);

    static QVariantList categories();
    // The number is both the enum value and the index into categories, so the page can use it for
    // either.
    int selected() const { return int(selected_); }
    bool isFirstLoad() const;
    bool hasError() const;
    // Returns the address of the shared view model, which stays valid after this controller is
    // gone.
    SettingsViewModel* settings() { return &services_.settings; }
    RecordingPreferencesViewModel* recordingPreferences() { return &services_.recordingPreferences; }
    // This and the section getters below point into the controller itself, so the pointers must
    // not be kept beyond its life.
    GeneralSettingsSectionController* generalSection() { return &generalSection_; }
    ContentSettingsSectionController* contentSection() { return &contentSection_; }
    AiProviderSettingsSectionController* aiSection() { return &aiSection_; }
    OstrelMcpSettingsSectionController* mcpSection() { return &mcpSection_; }
    PrivacySecuritySectionController* privacySection() { return &privacySection_; }
    AboutSettingsSectionController* aboutSection() { return &aboutSection_; }

    Q_INVOKABLE void select(int category);
    // Loads the settings again (the error card's "重试").
    Q_INVOKABLE void retry();

protected:
    // Reloads the settings and then the AI providers; retry reloads the settings alone.
    [[nodiscard]] QCoro::Task<> reloadLocal() override;

private:
    // Declared before the sections, so it is built before them and destroyed after them.
    Services services_;
    // Always a valid area: it starts from forQueryValue, which falls back to general, and select
    // rejects numbers out of range.
    SettingsCategory selected_;
    GeneralSettingsSectionController generalSection_;
    ContentSettingsSectionController contentSection_;
    AiProviderSettingsSectionController aiSection_;
    OstrelMcpSettingsSectionController mcpSection_;
    PrivacySecuritySectionController privacySection_;
    AboutSettingsSectionController aboutSection_;
};
