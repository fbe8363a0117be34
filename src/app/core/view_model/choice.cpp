#include "core/view_model/choice.h"

QVariantList choiceList(const QList<Choice>& choices)
{
    QVariantList list;
    list.reserve(choices.size());
    for (const Choice& choice : choices) {
        list.append(QVariant::fromValue(choice));
    }
    return list;
}
