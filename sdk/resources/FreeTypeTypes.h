// The font library's handle and record types that the font classes' interfaces name,
// declared exactly as the library declares them, so that headers need not include it.
#pragma once

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct FT_CharMapRec_* FT_CharMap;
typedef struct FT_StreamRec_ FT_StreamRec;
typedef struct FT_Vector_ FT_Vector;
typedef struct FT_Outline_ FT_Outline;
typedef struct FT_GlyphSlotRec_* FT_GlyphSlot;
