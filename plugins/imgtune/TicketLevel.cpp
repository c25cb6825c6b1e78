/*
 * Translates level texts to ticket texts and back through one shared table, so both directions
 * stay in agreement; a text outside the table passes through.
 */
#include "TicketLevel.h"

#include <array>
#include <utility>

namespace Qvist {

namespace {

constexpr std::array<std::pair<const char*, const char*>, 4> kLevels = {
    {{"-1", "FF"}, {"-2", "FE"}, {"-3", "FD"}, {"-4", "FC"}}};

} // namespace

std::string encodeTicketLevel(const std::string& level) {
    for (const auto& [text, ticket] : kLevels)
        if (level == text)
            return ticket;
    return level;
}

std::string decodeTicketLevel(const std::string& ticketText) {
    for (const auto& [text, ticket] : kLevels)
        if (ticketText == ticket)
            return text;
    return ticketText;
}

} // namespace Qvist
