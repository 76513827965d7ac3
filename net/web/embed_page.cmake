# Writes OUTPUT, a source file whose webPage() returns the text of INPUT.
file(READ ${INPUT} page)
string(FIND "${page}" ")vtrpage\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} holds the raw string's closing delimiter")
endif()
file(WRITE ${OUTPUT}.new "#include \"net/web/web_page.h\"\n\nnamespace VTR {\n\n"
  "std::string_view webPage() {\n    return R\"vtrpage(${page})vtrpage\";\n}\n\n}  // namespace VTR\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
