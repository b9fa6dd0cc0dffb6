#pragma once

// Amounts written in Chinese capital figures, as cheques and vouchers carry
// them: 123.45 becomes "壹佰贰拾叁元肆角伍分", 100 becomes "壹佰元整". The
// amount is rounded to the fen (two decimals); negative amounts start with
// "负". Amounts of 10^12 yuan (a trillion) or more, and texts that are not numbers, give an
// empty text.

#include <optional>
#include <string>
#include <string_view>

namespace tessel {

std::string CapitalAmount(double amount);
// The number a cell's text holds ("1,234.5" included); none for other texts.
std::optional<double> AmountOf(std::string_view text);

} // namespace tessel
