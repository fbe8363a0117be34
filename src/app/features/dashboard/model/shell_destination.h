#pragma once

#include "core/router/shell_branch.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// One destination of the shell's sidebar: its label, its Material icon, the shell branch it shows
// (none for a destination that is not there yet), whether it can be chosen and whether it carries
// the "Soon" pill.
struct ShellDestination {
    Q_GADGET
    QML_VALUE_TYPE(shellDestination)
    QML_UNCREATABLE("The shell's destinations are fixed.")

    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)
    Q_PROPERTY(bool soon MEMBER soon CONSTANT)

public:
    QString label;
    QString icon;
    std::optional<ShellBranch> branch;
    bool enabled = true;
    bool soon = false;

    // The seven destinations in sidebar order: 今日, 素材库, 任务, 项目, 内容, 数据 (not yet there),
    // 设置.
    static const QList<ShellDestination>& all();

    bool operator==(const ShellDestination&) const = default;
};
