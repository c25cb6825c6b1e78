#include "forms/PaperLabels.h"

namespace Qvist {

std::vector<PaperLabel> paperLabels(const std::vector<PaperLabel>& own) {
    std::vector<PaperLabel> labels = {{"Letter", "$IDS_CMBPS_CONFIG_LT;"},
                                      {"LetterR", "$IDS_CMBPS_CONFIG_LT_R;"},
                                      {"Legal", "$IDS_CMBPS_CONFIG_LEGAL;"},
                                      {"Ledger", "$IDS_CMBPS_CONFIG_LEDGER;"},
                                      {"Statement", "$IDS_CMBPS_CONFIG_STATEMENT;"},
                                      {"Computer", "$IDS_CMBPS_CONFIG_COMPUTER;"},
                                      {"Legal13", "$IDS_CMBPS_CONFIG_3INCH_LG;"},
                                      {"Square85", "$IDS_CMBPS_CONFIG_8PT5_INCH_SQ;"},
                                      {"LetterTab", "$IDS_CMBPS_CONFIG_LETTER_TAB;"},
                                      {"A4", "$IDS_CMBPS_CONFIG_A4;"},
                                      {"A4R", "$IDS_CMBPS_CONFIG_A4_R;"},
                                      {"A5", "$IDS_CMBPS_CONFIG_A5;"},
                                      {"A3", "$IDS_CMBPS_CONFIG_A3;"},
                                      {"B4", "$IDS_CMBPS_CONFIG_B4;"},
                                      {"B5", "$IDS_CMBPS_CONFIG_B5;"},
                                      {"B5R", "$IDS_CMBPS_CONFIG_B5_R;"},
                                      {"Folio", "$IDS_CMBPS_CONFIG_FOLIO;"},
                                      {"A3Wide", "$IDS_CMBPS_CONFIG_A3_WIDE;"},
                                      {"A6", "$IDS_CMBPS_CONFIG_A6;"},
                                      {"Postcard", "$IDS_CMBPS_CONFIG_JPOST_CARD;"},
                                      {"PostcardDR", "$IDS_CMBPS_CONFIG_JPOSTDR_CARD;"},
                                      {"EnvelopeC5", "$IDS_CMBPS_CONFIG_ENVELOPEC5;"},
                                      {"EnvelopeCom9", "$IDS_CMBPS_CONFIG_ENV_COM9;"},
                                      {"Executive", "$IDS_CMBPS_CONFIG_EXECUTIVE;"},
                                      {"IndexCard", "$IDS_CMBPS_CONFIG_INDEXCARD;"},
                                      {"Legal135", "$IDS_CMBPS_CONFIG_135INCH_LG;"},
                                      {"A4Tab", "$IDS_CMBPS_CONFIG_A4_TAB;"},
                                      {"ROC16K", "$IDS_CMBPS_CONFIG_16K;"},
                                      {"ROC16KR", "$IDS_CMBPS_CONFIG_16K_R;"},
                                      {"ROC8K", "$IDS_CMBPS_CONFIG_8K;"},
                                      {"SRA3", "$IDS_CMBPS_CONFIG_SRA3;"},
                                      {"_320x460mm", "$IDS_CONFIG_CMBPS_320X460;"},
                                      {"_13x19inch", "$IDS_CMPPS_13X19;"}};
    labels.insert(labels.end(), own.begin(), own.end());
    return labels;
}

} // namespace Qvist
