#pragma once

#include "core/view_model/confirmation_host.h"
#include "core/view_model/page_controller.h"
#include "features/content/ai_creation/presentation/ai_creation_choices.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class InboxConversionViewModel;
class ProjectsViewModel;

// The conversion page's logic for one visit: the setup of Draft V1 (provider, project, platforms,
// duration, requirement), then the workspace (the revision viewed, its draft, the revision chips,
// the feedback) and the steps of the view model. A failed step reaches the page as the outcome of
// its action, with the failure's text; the page keeps what the user typed. A confirm announces
// the content item once both lists have reloaded; a cancel, asked first, leaves the page.
class InboxConversionPageController : public PageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The router makes the conversion page's controller with the page.")
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool hasItem READ hasItem NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool stepping READ isStepping NOTIFY changed)
    Q_PROPERTY(bool hasSession READ hasSession NOTIFY changed)
    Q_PROPERTY(bool sessionActive READ isSessionActive NOTIFY changed)
    Q_PROPERTY(QString inboxId READ inboxId CONSTANT)
    Q_PROPERTY(QVariantMap source READ source NOTIFY changed)
    Q_PROPERTY(bool hasProvider READ hasProvider NOTIFY changed)
    Q_PROPERTY(QVariantList providerChoices READ providerChoices NOTIFY changed)
    Q_PROPERTY(QString providerId READ providerId NOTIFY changed)
    Q_PROPERTY(QVariantList projectChoices READ projectChoices NOTIFY changed)
    Q_PROPERTY(QString projectId READ projectId NOTIFY changed)
    Q_PROPERTY(QVariantList platformChips READ platformChips NOTIFY changed)
    Q_PROPERTY(int durationSeconds READ durationSeconds NOTIFY changed)
    // Written as the user types; the page never reads them back, so typing rebuilds nothing.
    Q_PROPERTY(QString requirement READ requirement WRITE setRequirement)
    Q_PROPERTY(QString feedback READ feedback WRITE setFeedback NOTIFY feedbackCleared)
    Q_PROPERTY(QVariantList revisionChips READ revisionChips NOTIFY changed)
    Q_PROPERTY(QString viewedRevisionId READ viewedRevisionId NOTIFY changed)
    Q_PROPERTY(bool historical READ isHistorical NOTIFY changed)
    Q_PROPERTY(bool editable READ isEditable NOTIFY changed)
    Q_PROPERTY(QVariantMap draft READ draft NOTIFY changed)
    Q_PROPERTY(ConfirmationHost* confirmation READ confirmation CONSTANT)

public:
    struct Services {
        // Made for this visit; the controller takes it over.
        InboxConversionViewModel& viewModel;
        ProjectsViewModel& projects;
        // Reloads the content list and the material library together, before a confirmed item's
        // page opens.
        std::function<QCoro::Task<>()> reloadLists;
    };

    static inline const QString missingFeedbackNotice = QStringLiteral("请先输入修改意见。");
    static inline const QString& noProjectLabel = ai_creation_choices::noProjectLabel;

    InboxConversionPageController(Services services, QObject* parent = nullptr);

    bool isLoading() const;
    bool hasItem() const;
    QString errorText() const;
    bool isStepping() const;
    bool hasSession() const;
    bool isSessionActive() const;
    QString inboxId() const;
    // { title, summary, sections: [{ label, text }] } of the parts the item holds.
    QVariantMap source() const;
    bool hasProvider() const;
    // The usable providers, "name · model".
    QVariantList providerChoices() const;
    // The chosen provider, else the first usable one.
    QString providerId() const;
    // "不属于项目" (the value "") and then every project.
    QVariantList projectChoices() const;
    const QString& projectId() const { return projectId_; }
    QVariantList platformChips() const;
    int durationSeconds() const;
    const QString& requirement() const { return requirement_; }
    void setRequirement(const QString& text) { requirement_ = text; }
    const QString& feedback() const { return feedback_; }
    void setFeedback(const QString& text) { feedback_ = text; }
    // { id, label, ai, viewed } per revision, in the session's order.
    QVariantList revisionChips() const;
    // The revision shown: the one picked, else the current one; empty without a session.
    QString viewedRevisionId() const;
    bool isHistorical() const;
    bool isEditable() const;
    // The viewed draft as the editor shows it: its ten texts, "platforms" (chips) and "projectId".
    QVariantMap draft() const;
    ConfirmationHost* confirmation() { return &confirmation_; }

    Q_INVOKABLE void chooseProvider(const QString& id);
    Q_INVOKABLE void chooseProject(const QString& id);
    Q_INVOKABLE void togglePlatform(int platform);
    // The slider's value, rounded to whole seconds.
    Q_INVOKABLE void setDuration(double seconds);
    Q_INVOKABLE void pickRevision(const QString& id);
    Q_INVOKABLE void generate();
    // The editor's fields as the user left them (the ten texts, "platforms" as numbers and
    // "projectId"); a blank title or no platform saves nothing.
    Q_INVOKABLE void save(const QVariantMap& form);
    Q_INVOKABLE void restore();
    Q_INVOKABLE void revise();
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancel();

signals:
    void feedbackCleared();
    void contentConfirmed(const QString& contentId);
    // The cancel ran (well or not): the page goes to the item's detail page.
    void left();

private:
    // Runs a step of the view model as the page's action: its failure's text reaches the page.
    void runStep(const QString& action, std::function<QCoro::Task<>()> step);
    [[nodiscard]] QCoro::Task<> stepThenShowCurrent(QCoro::Task<> step);
    [[nodiscard]] QCoro::Task<> reviseThenClear(QString feedback);
    [[nodiscard]] QCoro::Task<> confirmThenReload();
    [[nodiscard]] QCoro::Task<> askThenCancel();
    std::optional<QString> pickedRevision() const;

    Services services_;
    ConfirmationHost confirmation_;
    QString providerId_;
    QString projectId_;
    QString requirement_;
    QString feedback_;
    QString viewedRevisionId_;
};
