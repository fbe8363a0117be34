#pragma once

#include "features/content/model/content_enums.h"
#include "features/content/presentation/stage_tone.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class ContentViewModel;

// One chip of the content board's stage filter: "全部 5" first (stage -1, no filter), then one per
// stage in pipeline order with its count over all loaded items.
struct StageFilterChip {
    Q_GADGET
    QML_VALUE_TYPE(stageFilterChip)
    QML_UNCREATABLE("Chips come from the content page controller.")

    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(int stage MEMBER stage CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)
    // Of the stage's dot; the chip of all stages has none.
    Q_PROPERTY(bool hasDot READ hasDot CONSTANT)
    Q_PROPERTY(int tone READ toneValue CONSTANT)

public:
    static constexpr int allStages = -1;

    QString id;
    int stage = allStages;
    QString label;
    bool selected = false;

    bool hasDot() const { return stage != allStages; }
    int toneValue() const { return hasDot() ? int(toneOf(ContentStage(stage))) : 0; }

    static QList<StageFilterChip> allOf(const ContentViewModel& contents);

    friend bool operator==(const StageFilterChip&, const StageFilterChip&) = default;
};
