/* As a parser generator writes it. */
enum token_kind { TOK_NUMBER = 258, TOK_NAME };
#line 40 "grammar.y"
enum after_line { AFTER_LINE = 5 };
#line 7 "grammar.h"
enum after_own_name { AFTER_OWN_NAME = 6 };
