// The Windows colour system: colour profiles, multi-profile transforms and colour translation.
// Stood in for over lcms2 by libqvmscms; test control in qvplatform/ColourSystem.h.
#pragma once
#include "windef.h"
#include "wingdi.h"

#include <cstddef>

typedef void* HPROFILE;
typedef HPROFILE* PHPROFILE;
typedef void* HTRANSFORM;

// PROFILE.dwType
#define PROFILE_FILENAME 1
#define PROFILE_MEMBUFFER 2

// OpenColorProfileW access
#define PROFILE_READ 1
#define PROFILE_READWRITE 2

// Rendering intents
#define INTENT_PERCEPTUAL 0
#define INTENT_RELATIVE_COLORIMETRIC 1
#define INTENT_SATURATION 2
#define INTENT_ABSOLUTE_COLORIMETRIC 3

// CreateMultiProfileTransform flags and colour management modules
#define PROOF_MODE 0x00000001
#define NORMAL_MODE 0x00000002
#define BEST_MODE 0x00000003
#define INDEX_DONT_CARE 0

// Colour-space signatures of PROFILEHEADER.phDataColorSpace (in host byte order).
#define SPACE_XYZ 0x58595A20       // 'XYZ '
#define SPACE_Lab 0x4C616220       // 'Lab '
#define SPACE_Yxy 0x59787920       // 'Yxy '
#define SPACE_RGB 0x52474220       // 'RGB '
#define SPACE_GRAY 0x47524159      // 'GRAY'
#define SPACE_CMYK 0x434D594B      // 'CMYK'
#define SPACE_2_CHANNEL 0x32434C52 // '2CLR'
#define SPACE_4_CHANNEL 0x34434C52 // '4CLR'
#define SPACE_5_CHANNEL 0x35434C52 // '5CLR'
#define SPACE_6_CHANNEL 0x36434C52 // '6CLR'
#define SPACE_7_CHANNEL 0x37434C52 // '7CLR'
#define SPACE_8_CHANNEL 0x38434C52 // '8CLR'

#define MAX_COLOR_CHANNELS 8

typedef struct tagPROFILE {
    DWORD dwType;
    PVOID pProfileData;
    DWORD cbDataSize;
} PROFILE, *PPROFILE, *LPPROFILE;

// The 128-byte profile header, fields in host byte order.
typedef struct tagPROFILEHEADER {
    DWORD phSize;
    DWORD phCMMType;
    DWORD phVersion;
    DWORD phClass;
    DWORD phDataColorSpace;
    DWORD phConnectionSpace;
    DWORD phDateTime[3];
    DWORD phSignature;
    DWORD phPlatform;
    DWORD phProfileFlags;
    DWORD phManufacturer;
    DWORD phModel;
    DWORD phAttributes[2];
    DWORD phRenderingIntent;
    CIEXYZ phIlluminant;
    DWORD phCreator;
    BYTE phReserved[44];
} PROFILEHEADER, *PPROFILEHEADER, *LPPROFILEHEADER;
static_assert(sizeof(PROFILEHEADER) == 128);

typedef enum {
    COLOR_GRAY = 1,
    COLOR_RGB,
    COLOR_XYZ,
    COLOR_Yxy,
    COLOR_Lab,
    COLOR_3_CHANNEL,
    COLOR_CMYK,
    COLOR_5_CHANNEL,
    COLOR_6_CHANNEL,
    COLOR_7_CHANNEL,
    COLOR_8_CHANNEL,
    COLOR_NAMED,
} COLORTYPE;

struct GRAYCOLOR {
    WORD gray;
};
struct RGBCOLOR {
    WORD red, green, blue;
};
struct CMYKCOLOR {
    WORD cyan, magenta, yellow, black;
};
struct XYZCOLOR {
    WORD X, Y, Z;
};
struct YxyCOLOR {
    WORD Y, x, y;
};
struct LabCOLOR {
    WORD L, a, b;
};
struct GENERIC3CHANNEL {
    WORD ch1, ch2, ch3;
};
struct NAMEDCOLOR {
    DWORD dwIndex;
};
struct HiFiCOLOR {
    BYTE channel[MAX_COLOR_CHANNELS];
};

typedef union tagCOLOR {
    struct GRAYCOLOR gray;
    struct RGBCOLOR rgb;
    struct CMYKCOLOR cmyk;
    struct XYZCOLOR XYZ;
    struct YxyCOLOR Yxy;
    struct LabCOLOR Lab;
    struct GENERIC3CHANNEL gen3ch;
    struct NAMEDCOLOR named;
    struct HiFiCOLOR hifi;
    struct {
        DWORD reserved1;
        void* reserved2;
    } reserved;
} COLOR, *PCOLOR, *LPCOLOR;
static_assert(sizeof(COLOR) == 16);

extern "C" {
HPROFILE WINAPI OpenColorProfileW(PPROFILE pProfile, DWORD dwDesiredAccess, DWORD dwShareMode,
                                  DWORD dwCreationMode);
BOOL WINAPI CloseColorProfile(HPROFILE hProfile);
BOOL WINAPI GetColorProfileHeader(HPROFILE hProfile, PPROFILEHEADER pHeader);
// Replaces the header of an open profile; the stand-in keeps its rendering intent.
BOOL WINAPI SetColorProfileHeader(HPROFILE hProfile, PPROFILEHEADER pHeader);
HTRANSFORM WINAPI CreateMultiProfileTransform(PHPROFILE pahProfiles, DWORD nProfiles, PDWORD padwIntent,
                                              DWORD nIntents, DWORD dwFlags, DWORD indexPreferredCMM);
BOOL WINAPI DeleteColorTransform(HTRANSFORM hxform);
BOOL WINAPI TranslateColors(HTRANSFORM hColorTransform, PCOLOR paInputColors, DWORD nColors,
                            COLORTYPE ctInput, PCOLOR paOutputColors, COLORTYPE ctOutput);
// The colour folder of a machine (null: this one); *pdwSize is the buffer's size in bytes and
// is set to the size needed.
BOOL WINAPI GetColorDirectoryW(PCWSTR pMachineName, PWSTR pBuffer, PDWORD pdwSize);
BOOL WINAPI GetColorDirectoryA(LPCSTR pMachineName, LPSTR pBuffer, PDWORD pdwSize);
}
