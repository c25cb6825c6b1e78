// The labels of paper type list items. Paper type texts come in two sets of localisation ids,
// the plain one ("$IDS_CMBPTC_PLAIN;") and the one of the controller generation that gives types
// by weight ("$IDS_CMBPTC_PLAIN_WGT;"); a user paper type shows the name the user gave it, or
// its default name when that is empty.
#pragma once
#include <string>

namespace Qvist {

namespace Services {
class Localise;
}

// The decimal digits of `number`, without leading zeros.
std::string toDecimalString(int number);

// "UserType" followed by the number, the name of user paper type `number`.
std::string userTypeName(int number);

// The localisation id of a user paper type's default name: "$IDS_CMBPTC_", the id upper-cased
// code unit by code unit, then "_WGT;" when `weighted`, else ";".
std::wstring userTypeLabelId(const std::wstring& id, bool weighted);

// An ordinary type label in the form of the generation: "_WGT;" at its end becomes ";" for the
// plain set and ";" becomes "_WGT;" for the weighted set; a label of the right form, or one that
// does not end in ";", stays.
std::wstring generationLabel(const std::wstring& label, bool weighted);

// A label that the toolkit's localisation leaves exactly as `text`: every "$" in it goes through
// an entity of its own, so that a name holding "$IDS_...;" does not read as another text.
std::wstring literalLabel(Services::Localise& localise, const std::wstring& text);

} // namespace Qvist
