#pragma once

#include <QDate>
#include <QString>

// A task's day as the pages show it: "今天" on today's date, else "2026年3月5日".
QString taskDateLabel(QDate day, QDate today);
