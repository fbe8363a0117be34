#pragma once

#include "core/utils/json.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

// What the fuzz targets share: the input in the forms the readers take, and the check that turns a
// disagreement into a finding.
namespace fuzz {

QByteArray bytesOf(const std::uint8_t* data, std::size_t size);
// The input as UTF-8 text (malformed sequences replaced), as the API client decodes answers.
QString textOf(const std::uint8_t* data, std::size_t size);
// The input as a JSON document; none when it is not one.
std::optional<Json> jsonOf(const std::uint8_t* data, std::size_t size);

// Ends the run with a finding unless `holds`: libFuzzer keeps the input that broke the rule.
void require(bool holds, const char* rule);

} // namespace fuzz
