/* OK and ERROR again, with other values; and names that are registers and
   reserved words of an assembler. */
enum reply { ERROR = 20, OK = 10 };
enum words { DS = 4, BYTE = 1, QWORD = 8, EAX = -2 };
