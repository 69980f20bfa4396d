// The site's fixed texts in the three page languages (UTF-8).
#pragma once

#include "core/generator/page_writer.h"

namespace qs {

struct SiteTexts {
  const char* lang;  // <html lang>
  const char* skip;
  const char* contents;
  const char* search;
  const char* searchHint;
  const char* noResults;
  const char* theme;
  const char* welcome;          // before the title
  const char* welcomeUntitled;  // when the project has no title
  const char* chartLink;        // the link text to the hierarchy chart page
  const char* chartTitle;
  const char* azTitle;
  const char* classes;
  const char* classHeading;  // after the class name
  const char* derivedFrom;   // "Derived from" + bases
  const char* standalone;    // a class with no base
  const char* definedIn;
  const char* functions;
  const char* variables;
  const char* access[3];  // public, protected, private
  const char* isStatic;
  const char* isVirtual;
  const char* copy;
  const char* copied;
  const char* seeAlso;
  const char* crumbs;
  const char* kindClass;
  const char* kindFunction;
  const char* kindVariable;
  const char* zoomIn;
  const char* zoomOut;
  const char* zoomReset;
  const char* homePage;
  const char* email;
  const char* rights;  // after the company name
  const char* inheritance;
};

const SiteTexts& SiteTextsFor(PageLanguage set);

}  // namespace qs
