/*
 * Wraps choices as variants for QML; plain labels are first made into choices and then take the
 * same path.
 */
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

QVariantList indexedChoiceList(const QStringList& labels)
{
    QList<Choice> choices;
    choices.reserve(labels.size());
    for (qsizetype index = 0; index < labels.size(); ++index) {
        // The labels "A" and "B" get the values 0 and 1, with key and icon empty.
        choices.append({int(index), labels.at(index)});
    }
    return choiceList(choices);
}
