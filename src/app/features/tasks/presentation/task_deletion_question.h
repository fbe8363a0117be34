#pragma once

#include "core/view_model/confirmation.h"

#include <QString>

// The question every page asks before it deletes a task, so the sentence reads the same everywhere.
Confirmation taskDeletionQuestion(const QString& taskTitle);
