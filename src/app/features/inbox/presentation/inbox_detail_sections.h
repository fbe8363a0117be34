#pragma once

#include "features/inbox/model/inbox_item.h"

#include <QStringList>
#include <QVariantList>

// What the detail page shows of an item besides its title and summary.
namespace inbox_detail {

// The chips: the type's label, the status's label, then "#" and each tag.
QStringList chipsOf(const InboxItem& item);
// The optional sections in their order ("讨论过程", "最终结论", "未决问题", "下一步", "来源",
// "来源链接"), each a map of "heading" and "text" (as stored), left out when blank.
QVariantList sectionsOf(const InboxItem& item);

} // namespace inbox_detail
