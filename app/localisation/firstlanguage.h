#ifndef FIRSTLANGUAGE_H
#define FIRSTLANGUAGE_H

// On the very first start: the locale's language when its file exists in AppDir,
// else english. Sets CurrentLanguage.
void Choose_First_Language();

#endif
