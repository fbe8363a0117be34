#pragma once

#include <QString>

#include <array>

// The production steps offered as tasks for a content item, in the order they are offered.
enum class ContentProductionTask { writeScript, record, edit, publish };

inline constexpr std::array allContentProductionTasks{ContentProductionTask::writeScript, ContentProductionTask::record,
                                                      ContentProductionTask::edit, ContentProductionTask::publish};

// The title of the task the step produces: "完成口播稿", "录制", "剪辑", "发布".
QString taskTitleOf(ContentProductionTask step);
