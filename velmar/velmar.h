/* velmar: VLM archives and a few file-name and dialog helpers, as plain C functions.
 *
 * Texts are NUL-terminated 8-bit strings; integers are 32-bit. A returned text stays valid until
 * the next call into the library. The library keeps one set of state and is not re-entrant. */
#ifndef VELMAR_H
#define VELMAR_H

#ifdef __cplusplus
extern "C" {
#endif

#define VELMAR_API __attribute__((visibility("default")))

/* Adds `file` to `archive` (created when missing) under its file part, compressed when that is
 * smaller, enciphered with `key` when `encrypt` is non-zero. Returns the compressed size, 0 when
 * stored uncompressed, -1 when nothing could be added. */
VELMAR_API int VLMAddFilePak(const char* archive, const char* file, const char* key, int encrypt);
/* 1 found, 0 not found, -1 archive unreadable. */
VELMAR_API int VLMTestFileExist(const char* archive, const char* name);
/* Writes the first entry called `name` into `directory`. 1 extracted, 0 not found (or a name
 * that would leave the directory), -1 archive unreadable, damaged or output not writable. */
VELMAR_API int VLMExtractOneFile(const char* archive, const char* name, const char* directory, const char* key);
/* Writes every entry into `directory`. 1 done, -1 on failure. */
VELMAR_API int VLMExtractAllFile(const char* archive, const char* directory, const char* key);
VELMAR_API const char* VLMCryptString(const char* text, int key);
VELMAR_API const char* VLMGetShortFilename(const char* path);
VELMAR_API const char* VLMGetOnlyExtension(const char* path);
VELMAR_API const char* VLMGetOnlyDirectory(const char* path);
VELMAR_API const char* VLMCurrentExeName(void);
VELMAR_API const char* VLMCurrentExePath(void);
/* Non-zero when `oldPath` was moved to `newPath`; an existing `newPath` is not replaced. */
VELMAR_API int VLMRenameFile(const char* oldPath, const char* newPath);
/* Kind 1 OK, 2 Yes/No, 3 Yes/No/Cancel; returns OK 1, Cancel 2, Yes 6, No 7, or 0. */
VELMAR_API int VLMMessageAlert(const char* title, const char* text, int kind);
VELMAR_API const char* VLMOpenFileRequester(const char* title, const char* defaultFile, int patternPosition,
                                            const char* pattern);
VELMAR_API const char* VLMSaveFileRequester(const char* title, const char* defaultFile, int patternPosition,
                                            const char* pattern);
VELMAR_API const char* VLMOpenPathRequester(const char* title, const char* initialPath);

#ifdef __cplusplus
}
#endif

#endif
