/*
 * Gives the enumerations their page labels and brings platform lists into canonical order. The
 * labels are for display alone: stored texts come from StorageNames, so rewording a label leaves
 * stored data readable. The switches have no default case, which lets a compiler warn when a new
 * enumerator lacks a label.
 */
#include "features/content/model/content_enums.h"

QString labelOf(ContentType type)
{
    switch (type) {
    case ContentType::shortVideo:
        return QStringLiteral("短视频");
    case ContentType::longVideo:
        return QStringLiteral("长视频");
    case ContentType::imageText:
        return QStringLiteral("图文");
    }
    // Reached only by a value outside the enumeration, such as one from a bad cast. The return
    // below is no fallback to rely on, because Q_UNREACHABLE makes getting here undefined
    // behaviour in release builds.
    Q_UNREACHABLE();
    return {};
}

QString labelOf(ContentStage stage)
{
    switch (stage) {
    case ContentStage::idea:
        return QStringLiteral("Idea");
    case ContentStage::awaitingRecording:
        return QStringLiteral("待录制");
    case ContentStage::recorded:
        return QStringLiteral("已录制");
    case ContentStage::editing:
        return QStringLiteral("剪辑中");
    case ContentStage::awaitingPublish:
        return QStringLiteral("待发布");
    case ContentStage::published:
        return QStringLiteral("已发布");
    case ContentStage::abandoned:
        return QStringLiteral("放弃");
    }
    Q_UNREACHABLE();
    return {};
}

QString labelOf(ContentPlatform platform)
{
    switch (platform) {
    case ContentPlatform::douyin:
        return QStringLiteral("抖音");
    case ContentPlatform::xiaohongshu:
        return QStringLiteral("小红书");
    case ContentPlatform::wechatChannels:
        return QStringLiteral("视频号");
    case ContentPlatform::bilibili:
        return QStringLiteral("Bilibili");
    }
    Q_UNREACHABLE();
    return {};
}

QString labelOf(PublicationStatus status)
{
    switch (status) {
    case PublicationStatus::planned:
        return QStringLiteral("计划中");
    case PublicationStatus::published:
        // The same text as the label of ContentStage::published, so a label alone does not tell a
        // stage from a publication status.
        return QStringLiteral("已发布");
    case PublicationStatus::cancelled:
        return QStringLiteral("已取消");
    }
    Q_UNREACHABLE();
    return {};
}

QList<ContentPlatform> inCanonicalOrder(const QList<ContentPlatform>& platforms)
{
    QList<ContentPlatform> ordered;
    // Walking the canonical list instead of the input sorts and removes repeats in one pass:
    // bilibili, douyin, bilibili gives douyin, bilibili. A platform missing from
    // allContentPlatforms would be dropped.
    for (const ContentPlatform platform : allContentPlatforms) {
        if (platforms.contains(platform)) {
            ordered << platform;
        }
    }
    return ordered;
}
