/*
 * Holds the fixed sentence tables that describe a class member on its generated page, and writes
 * the one sentence that matches a member. There are four table kinds (return type, parameter,
 * function name, variable type), and each kind has a table for each page language (Chs, Cht, Eng);
 * MemberTable picks one table by kind and language. MatchMemberRow walks the chosen table's rows
 * in order and returns the first row whose test holds for the member's text, or else the table's
 * fallback, so row order decides which sentence a type or name gets. WriteMemberSentence wraps
 * that row's fixed parts around an optional value taken from the member text or the class name, in
 * the table's paragraph form, and then appends any extra lines the row carries. All tables are
 * constexpr data, and the functions keep no state between calls.
 */
#include "core/generator/member_tables.h"

#include "core/platform/cstr.h"

namespace qs {

namespace {

using T = SummaryTest;
using V = SummaryValue;
// A row marked with this wrap is written between the table's altOpen and altClose instead of its
// open and close; see WriteMemberSentence.
constexpr RowWrap kAlt = RowWrap::Alternate;
// The ordinary wrap. A row spells it out only when it must set the lines field that follows it, as
// the two Dump rows do.
constexpr RowWrap kNormal = RowWrap::Normal;

// clang-format off

// ---- long texts of the function name table ---------------------------------

constexpr std::string_view kSerializeEng =
    "Reads or writes this object from or to an archive. You must override Serialize for each class that you "
    "want to serialize. The overriding Serialize must first call the Serialize function of its base class. "
    "You must also use the DECLARE_SERIAL macro in your class declaration, and the IMPLEMENT_SERIAL macro in "
    "the class implementation. Use CArchive::IsLoading or CArchive::IsStoring to determine whether the "
    "archive is loading or storing. Serialize is called by CArchive::ReadObject and CArchive::WriteObject, "
    "which are associated with the CArchive insertion operator (&lt;&lt;) and extraction operator (&gt;&gt;).";
// Chs counterpart of kSerializeEng, written by the "Serialize" row of kNameChs. The Traditional
// Chinese set uses its own short inline text for that row instead.
constexpr std::string_view kSerializeChs =
    "从档案中读数据或写数据到档案中.对于每一个需要序列化的类,你都必须重载Serialize函数. "
    "重载的Serialize函数必须首先调用其基类的Serialize函数. 你还必须在类的声明中使用DECLARE_SERIAL宏,"
    "并在类的实现中使用IMPLEMENT_SERIAL宏. 用CArchive::IsLoading或CArchive::IsStoring可以判断档案是在"
    "读取数据还是在存储数据. Serialize函数由CArchive::ReadObject和CArchive::WriteObject调用,这两个函数与"
    "CArchive的插入操作符(&lt;&lt;)和提取操作符(&gt;&gt;)相关联.";

// Text of the "On" row of kNameEng. That row tests BeginsWith, so any function whose name starts
// with "On", such as OnPaint, gets this sentence unless an earlier row has already matched.
constexpr std::string_view kOnEng =
    "This member function is called by the framework to allow your application to handle a Windows message. "
    "The parameters passed to your function reflect the parameters received by the framework when the "
    "message was received. If you call the base-class implementation of this function, that implementation "
    "will use the parameters originally passed with the message and not the parameters you supply to the "
    "function.";
// Chs counterpart of kOnEng, written by the "On" row of kNameChs.
constexpr std::string_view kOnChs =
    "该成员函数被框架所调用,使得你的应用程序可以处理窗口消息.传递给该函数的参数反映了框架收到消息时"
    "所收到的参数. 如果你调用该函数的基类实现,该实现将使用消息原来带有的参数,而不是你提供给该函数的参数.";

// Text of the "Assert" row of kNameEng. A name such as AssertValid reaches it by its prefix.
constexpr std::string_view kAssertEng =
    "Assert performs a validity check on this object by checking its internal state. In the Debug version "
    "of the library, the check may assert and thus terminate the program with a message that lists the "
    "line number and filename where the assertion failed. When you write your own class, you should "
    "override this function to provide diagnostic services for yourself and other users of your class. "
    "The overridden function usually calls the same function of its base class before checking data "
    "members unique to the derived class.";
// Chs counterpart of kAssertEng, used by kNameChs.
constexpr std::string_view kAssertChs =
    "诊断程序通过检查该对象的内部状态来执行一个有效性检查.在调试版本中,检查失败时程序可能被中止,"
    "并显示一条消息,指出断言失败处的文件名和行号. 编写自己的类时,你应该重载该函数,为你自己和该类的"
    "其他使用者提供诊断服务. 重载的函数通常先调用基类的同一函数,然后再检查派生类特有的数据成员.";

// Lead sentence of the "Dump" row of kNameEng. That row's extra lines come from kDumpLinesEng and
// are written after the paragraph has been closed.
constexpr std::string_view kDumpEng =
    "Dumps the contents of your object to a CDumpContext object. When you write your own class, you should "
    "override the Dump function to provide diagnostic services for yourself and other users of your class. "
    "The overridden Dump usually calls the Dump function of its base class before printing data members "
    "unique to the derived class. The class name is printed when your class uses the IMPLEMENT_DYNAMIC or "
    "IMPLEMENT_SERIAL macro.";
// Chs lead sentence for the "Dump" row of kNameChs, paired with kDumpLinesChs.
constexpr std::string_view kDumpChs =
    "将程序对象的内容转储到一个CDumpContext对象中.编写自己的类时,你应该重载Dump函数,为你自己和该类的"
    "其他使用者提供诊断服务. 重载的Dump函数通常先调用基类的Dump函数,然后再输出派生类特有的数据成员. "
    "如果类使用了IMPLEMENT_DYNAMIC或IMPLEMENT_SERIAL宏,类名也会被输出.";
// Twelve further lines of the Dump sentence: notes, an example heading, the
// example class and a five-line example override.
constexpr std::string_view kDumpLinesEng[] = {
    "Note: Your Dump function should not print a newline character at the end of its output.<br>",
    "Dump calls make sense only in the Debug version of the library; place the calls and the function "
    "between #ifdef _DEBUG and #endif.<br>",
    "Since Dump is a const function, you are not permitted to change the object state while dumping.<br>",
    "The CDumpContext insertion operator (&lt;&lt;) calls Dump when a CObject pointer is inserted.<br>",
    "Dump permits only acyclic dumping of objects: a dump must never lead back to an object being "
    "dumped.<br>",
    "<B>Example</B><br>",
    "// example for CAge::Dump<br>",
    "void CAge::Dump( CDumpContext &amp;dc ) const<br>",
    "{<br>",
    "&nbsp;&nbsp;&nbsp;&nbsp;CObject::Dump( dc );<br>",
    "&nbsp;&nbsp;&nbsp;&nbsp;dc &lt;&lt; \"Age = \" &lt;&lt; m_years;<br>",
    "}<br>",
};
// Chs lines for the Dump row, in the same order as kDumpLinesEng. Each entry already ends in <br>,
// and the writer adds the table's lineEnd after each one; the example code lines are the same in
// both sets.
constexpr std::string_view kDumpLinesChs[] = {
    "注意: Dump函数输出的末尾不应带换行符.<br>",
    "Dump调用只在调试版本中才有意义,应把这些调用和函数本身放在#ifdef _DEBUG和#endif之间.<br>",
    "Dump是一个常量函数,转储时不允许改变对象的状态.<br>",
    "插入一个CObject指针时,CDumpContext的插入操作符(&lt;&lt;)会调用Dump.<br>",
    "Dump只允许非循环的转储: 转储决不能回到正被转储的对象.<br>",
    "<B>示例</B><br>",
    "// CAge::Dump的示例<br>",
    "void CAge::Dump( CDumpContext &amp;dc ) const<br>",
    "{<br>",
    "&nbsp;&nbsp;&nbsp;&nbsp;CObject::Dump( dc );<br>",
    "&nbsp;&nbsp;&nbsp;&nbsp;dc &lt;&lt; \"Age = \" &lt;&lt; m_years;<br>",
    "}<br>",
};

// Text of the "RecalcLayout" row of kNameEng. That row tests Equals, so only a function named
// exactly RecalcLayout gets it; a name such as RecalcLayoutEx matches no row and gets the fallback
// "None Description.".
constexpr std::string_view kRecalcEng =
    "Called by the framework when the standard control bars are toggled on or off or when the frame window "
    "is resized. The default implementation of this member function calls the CWnd member function "
    "RepositionBars to reposition all the control bars in the frame as well as in the main client window "
    "(usually a CMDIClient or CView). Override this member function to control the appearance and behavior "
    "of control bars after the layout of the frame window has changed. For example, call it when you turn "
    "control bars on or off or add another control bar.";
// Chs counterpart of kRecalcEng, used by the same exact-name row of kNameChs.
constexpr std::string_view kRecalcChs =
    "当标准控件栏因框架窗口大小改变而打开或关闭时,由框架调用该成员函数. 该成员函数的缺省实现调用CWnd的"
    "成员函数RepositionBars,重新放置框架中的所有控件栏以及主客户窗口(通常是CMDIClient或CView). "
    "重载该成员函数可以在框架窗口的布局改变之后控制控件栏的外观和行为. 例如,在打开或关闭控件栏或者"
    "添加另一个控件栏时调用它.";

// Text of the last kNameEng row. That row matches any name that starts with "Invali", so
// Invalidate and InvalidateRect both get this sentence.
constexpr std::string_view kInvaliEng =
    "Invalidates the specify area of object. Windows sends a WM_PAINT message whenever the update region "
    "of the window is not empty and there are no other messages in the application queue for that window.";
// Chs counterpart of kInvaliEng, written by the last row of kNameChs.
constexpr std::string_view kInvaliChs =
    "使对象的指定区域无效. 只要窗口的更新区域不为空,并且应用程序队列中没有该窗口的其他消息,"
    "Windows就会发送WM_PAINT消息.";

// ---- long texts of the variable type table ---------------------------------

constexpr std::string_view kImageListEng =
    "This member is a collection of same-sized images, each of which can be referred to by its zero-based "
    "index. Image lists are used to efficiently manage large sets of icons or bitmaps. All images in an "
    "image list are contained in a single, wide bitmap in screen device format. An image list may also "
    "include a monochrome bitmap that contains masks used to draw images transparently (icon style).";
// Chs counterpart of kImageListEng. As in the Eng set, the CImageList row of kTypeChs that writes
// it uses the alternate wrap.
constexpr std::string_view kImageListChs =
    "该成员是一个相同大小图象的集合,其中每个图象都可以用从零开始的索引来引用. 图象列表用来有效地管理"
    "大量的图标或位图. 图象列表中的所有图象都放在一个屏幕设备格式的宽位图中. 图象列表还可以包含一个"
    "单色位图,其中的屏蔽用来透明地绘制图象(图标风格).";

// Text of the "CStringArray" row of kTypeEng. That row sits above the "CString" row, and both test
// Contains, so a type text of CStringArray would otherwise get the CString sentence.
constexpr std::string_view kStringArrayEng =
    "The member supports arrays of CString objects. Before using the array, call SetSize to establish its "
    "size and allocate memory for it. If you do not use SetSize, adding elements to the array causes it to "
    "be frequently reallocated and copied. Frequent reallocation and copying are inefficient and can "
    "fragment memory.";
// Chs counterpart of kStringArrayEng.
constexpr std::string_view kStringArrayChs =
    "该成员支持CString对象数组. 使用数组之前,应调用SetSize设定它的大小并为它分配内存. 如果不调用"
    "SetSize,向数组中逐个添加元素会使它频繁地重新分配和复制. 频繁的重新分配和复制效率很低,并且会造成"
    "内存碎片.";

// Text of the "CButton" row of kTypeEng. That row tests BeginsWith, so "CButton*" matches it. A
// type text with a leading qualifier, such as "const CButton*", does not match; it falls through
// to the "*" row, which writes the pointee "const CButton".
constexpr std::string_view kButtonEng =
    "The CButton class provides the functionality of Windows button controls. A button control is a small, "
    "rectangular child window that can be clicked on and off. Buttons can be used alone or in groups and "
    "can either be labeled or appear without text. A button typically changes appearance when the user "
    "clicks it.";
// Chs counterpart of kButtonEng.
constexpr std::string_view kButtonChs =
    "CButton类提供了Windows按钮控件的功能. 按钮控件是一个可以单击的矩形小子窗口. 按钮可以单独使用,"
    "也可以成组使用,可以带标签,也可以不带文字. 用户单击按钮时,按钮的外观通常会发生变化.";

// Text of the "CBrush" row of kTypeEng. That row tests Contains and sits above the "*" row, so
// "CBrush*" gets this sentence rather than the pointer one.
constexpr std::string_view kBrushEng =
    "The CBrush class encapsulates a Windows graphics device interface (GDI) brush. To use a CBrush object, "
    "construct a CBrush object and pass it to any CDC member function that requires a brush. Brushes can "
    "be solid, hatched, or patterned.";
// Chs counterpart of kBrushEng.
constexpr std::string_view kBrushChs =
    "CBrush类封装了Windows的GDI画刷. 要使用CBrush对象,先构造一个CBrush对象,然后把它传给任何需要画刷的"
    "CDC成员函数. 画刷可以是实心的、阴影线的或者带图案的.";

// Text of the "CFont" row of kTypeEng, matched by any type text that contains CFont.
constexpr std::string_view kFontEng =
    "The CFont class encapsulates a Windows graphics device interface (GDI) font and provides member "
    "functions for manipulating the font. To use a CFont object, construct a CFont object and attach a "
    "Windows font to it with CreateFont, CreateFontIndirect, CreatePointFont, or CreatePointFontIndirect, "
    "and then use the object's member functions to manipulate the font. The CreatePointFont and "
    "CreatePointFontIndirect functions are often easier to use than CreateFont or CreateFontIndirect since "
    "they do the conversion for the height of the font from a point size to logical units automatically.";
// Chs counterpart of kFontEng.
constexpr std::string_view kFontChs =
    "CFont类封装了Windows的GDI字体,并提供了控制字体的成员函数. 要使用CFont对象,先构造一个CFont对象,"
    "再用CreateFont、CreateFontIndirect、CreatePointFont或CreatePointFontIndirect把一个Windows字体连接"
    "到它上面,然后用该对象的成员函数控制字体. CreatePointFont和CreatePointFontIndirect函数通常比"
    "CreateFont和CreateFontIndirect更容易使用,因为它们会自动把字体的高度从点数转换为逻辑单位.";

// Text of the "DLGTEMPLATE" row of kTypeEng. A type text such as DLGTEMPLATE* matches it because
// the row comes before the "*" row.
constexpr std::string_view kDlgTemplateEng =
    "The DLGTEMPLATE structure defines the dimensions and style of a dialog box. This structure, always the "
    "first in a standard template for a dialog box, also specifies the number of controls in the dialog "
    "box and therefore the number of DLGITEMTEMPLATE structures that follow it in the template.";
// Chs counterpart of kDlgTemplateEng.
constexpr std::string_view kDlgTemplateChs =
    "DLGTEMPLATE结构定义了对话框的维数和样式. 该结构总是标准对话框模板中的第一个结构,它还指定了对话框"
    "中控件的数目,因而也指定了模板中跟在它后面的DLGITEMTEMPLATE结构的数目.";

// Text of the "CBitmap" row of kTypeEng. Because that row tests Contains, a type text such as
// CBitmapButton also gets this sentence.
constexpr std::string_view kBitmapEng =
    "The CBitmap class encapsulates a Windows graphics device interface (GDI) bitmap and provides member "
    "functions to manipulate the bitmap. To use a CBitmap object, construct the object, attach a bitmap "
    "handle to it with one of the initialization member functions, such as LoadBitmap or CreateBitmap, and "
    "then call the object's member functions.";
// Chs counterpart of kBitmapEng.
constexpr std::string_view kBitmapChs =
    "CBitmap类封装了Windows的GDI位图,并提供了控制位图的成员函数. 要使用CBitmap对象,先构造该对象,再用"
    "一个初始化成员函数(例如LoadBitmap或CreateBitmap)把一个位图句柄连接到它上面,然后调用该对象的成员函数.";

// ---- return type table -------------------------------------------------------

constexpr MemberTextRow kReturnEng[] = {
    {T::Contains, "BOOL", V::None, "Returns TRUE on success; FALSE otherwise."},
    {T::Contains, "UINT", V::None, "Returns a UINT type value."},
    {T::Contains, "CString", V::None, "Returns a CString type value."},
    {T::Contains, "int", V::None, "Returns a int type value."},
    {T::Contains, "*", V::Pointee, "Returns a pointer to the object ", ",or NULL if the call failed"},
    {T::Contains, "LPCTSTR", V::None, "Returns A 32-bit pointer to a constant character string that is portable for Unicode and DBCS."},
    {T::Contains, "void", V::None, "void"},
    {T::Contains, "COLORREF", V::None, "Returns A 32-bit value used as a color value."},
    {T::Contains, "BYTE", V::None, "Returns An 8-bit integer that is not signed."},
    {T::Contains, "LPARAM", V::None, "Returns A 32-bit value passed as a parameter to a window procedure or callback function."},
    {T::Contains, "WPARAM", V::None, "Returns A value passed as a parameter to a window procedure or callback function: 16 bits on Windows versions 3.0 and 3.1; 32 bits on Win32. "},
    {T::Contains, "POSITION", V::None, "Returns A value used to denote the position of an element in a collection; used by MFC collection classes."},
    {T::Contains, "LPCRECT", V::None, "Returns A 32-bit pointer to a constant (nonmodifiable) RECT structure. "},
    {T::Contains, "CRect", V::None, "Returns A CRect type value."},
    {T::Contains, "CSize", V::None, "Returns A CSize type value."},
    {T::Contains, "CPoint", V::None, "Returns A CPoint type value."},
    {T::Contains, "long", V::None, "Returns A 32-bit signed integer."},
    {T::Contains, "LONG", V::None, "Returns A 32-bit signed integer."},
    {T::Contains, "DWORD", V::None, "Returns A 32-bit unsigned integer or the address of a segment and its associated offset."},
    {T::Contains, "float", V::None, "Returns a float value."},
    {T::Contains, "FLOAT", V::None, "Returns a FLOAT value."},
    {T::Contains, "LRESULT", V::None, "Returns A 32-bit value returned from a window procedure or callback function."},
    {T::Contains, "bool", V::None, "Returns A Boolean value."},
    {T::Contains, "LPSTR", V::None, "Returns A 32-bit pointer to a character string."},
    {T::Contains, "BSTR", V::None, "Returns A 32-bit character pointer."},
    {T::Contains, "WORD", V::None, "Returns A 16-bit unsigned integer."},
};

// Chs return-type rows, in the same key order as kReturnEng, so a given return type picks the row
// at the same position in both sets. The "*" row's value is the pointee: a return type of CWnd*
// writes CWnd between its two texts.
constexpr MemberTextRow kReturnChs[] = {
    {T::Contains, "BOOL", V::None, "成功返回TRUE;否则返回FALSE."},
    {T::Contains, "UINT", V::None, "返回一个UINT类型的值."},
    {T::Contains, "CString", V::None, "返回一个CString类型的值."},
    {T::Contains, "int", V::None, "返回一个int类型的值."},
    {T::Contains, "*", V::Pointee, "返回一个指向对象", "的值,如果调用失败则返回NULL"},
    {T::Contains, "LPCTSTR", V::None, "返回一个适合Unicode和DBCS的指向字符常量的32位指针."},
    {T::Contains, "void", V::None, "没有返回值"},
    {T::Contains, "COLORREF", V::None, "返回一个32位的颜色值."},
    {T::Contains, "BYTE", V::None, "返回一个无符号的8位整数."},
    {T::Contains, "LPARAM", V::None, "返回窗口处理过程或callback函数的一个32位参数."},
    {T::Contains, "WPARAM", V::None, "返回窗口处理过程或callback函数的一个参数,在Windows 3.0和3.1是16位的;在Win32下是32位的. "},
    {T::Contains, "POSITION", V::None, "返回一个用来指出集合中元素位置的值,它被MFC集合类使用."},
    {T::Contains, "LPCRECT", V::None, "返回一个32位的指向不可更改的RECT结构的指针. "},
    {T::Contains, "CRect", V::None, "返回一个CRect类型的值."},
    {T::Contains, "CSize", V::None, "返回一个CSize类型的值."},
    {T::Contains, "CPoint", V::None, "返回一个CPoint类型的值."},
    {T::Contains, "long", V::None, "返回一个32位有符号的整数."},
    {T::Contains, "LONG", V::None, "返回一个32位有符号的整数."},
    {T::Contains, "DWORD", V::None, "返回一个32位无符号整数或者与它相关的偏移片段的地址."},
    {T::Contains, "float", V::None, "返回一个float类型的值."},
    {T::Contains, "FLOAT", V::None, "返回一个FLOAT类型的值."},
    {T::Contains, "LRESULT", V::None, "返回一个窗口过程或是callback函数的32位返回值."},
    {T::Contains, "bool", V::None, "返回一个布尔值."},
    {T::Contains, "LPSTR", V::None, "返回一个指向字符串的32位指针."},
    {T::Contains, "BSTR", V::None, "返回一个32位字符指针."},
    {T::Contains, "WORD", V::None, "返回一个16位无符号整数."},
};

// Traditional Chinese return-type rows. There are no WORD, LPSTR or BSTR rows, so those return
// types get the default sentence, while DWORD still meets its own row. The "*" row here inserts no
// pointee name.
constexpr MemberTextRow kReturnCht[] = {
    {T::Contains, "BOOL", V::None, "若此函數操作成功，返回值為TRUE，否則返回值為FALSE."},
    {T::Contains, "UINT", V::None, "此函數返回一個UNIT類型的值."},
    {T::Contains, "CString", V::None, "此函數返回一個字串."},
    {T::Contains, "int", V::None, "此函數返回一個int類型的整數."},
    {T::Contains, "*", V::None, "此函數返回一個指向物件的指針."},
    {T::Contains, "LPCTSTR", V::None, "此函數返回一個字串."},
    {T::Contains, "void", V::None, "此函數沒有返回值"},
    {T::Contains, "COLORREF", V::None, "此函數返回一個32位元的顏色值"},
    {T::Contains, "BYTE", V::None, "此函數返回一個8位元的無符號值"},
    {T::Contains, "LPARAM", V::None, "此函數返回作為視窗過程或者回調函數一32位元的值"},
    {T::Contains, "WPARAM", V::None, "此函數返回作為視窗過程或者回調函數一32位元的值"},
    {T::Contains, "POSITION", V::None, "此函數返回一個元素在一個集合中的值"},
    {T::Contains, "CRect", V::None, "此函數返回一個指定的CRect值"},
    {T::Contains, "CSize", V::None, "此函數返回一個指定的CSize值"},
    {T::Contains, "CPoint", V::None, "此函數返回一個指定的點"},
    {T::Contains, "long", V::None, "此函數返回一個任意long的整數值"},
    {T::Contains, "LONG", V::None, "此函數返回一個任意LONG的整數值"},
    {T::Contains, "DWORD", V::None, "此函數返回一個任意32位元的DWORD值"},
    {T::Contains, "float", V::None, "此函數返回一個任意float值"},
    {T::Contains, "FLOAT", V::None, "此函數返回一個任意FLOAT值"},
    {T::Contains, "LRESULT", V::None, "此函數返回作為視窗過程或者回調函數一32位元的值"},
    {T::Contains, "bool", V::None, "此函數返回一個指定的bool的邏輯值"},
};

// ---- parameter table -----------------------------------------------------------

constexpr MemberTextRow kParamEng[] = {
    {T::Contains, "BOOL", V::None, "Specifies A Boolean value."},
    {T::Contains, "UINT", V::None, "Specifies A 16-bit unsigned integer on Windows versions 3.0 and 3.1; a 32-bit unsigned integer on Win32."},
    {T::Contains, "CString", V::None, "Specifies A CString type value."},
    {T::Contains, "int", V::None, "Specifies A integer value."},
    {T::Contains, "*", V::Pointee, "A pointer to the ", " or NULL if the call failed."},
    {T::Contains, "LPCTSTR", V::None, "Specifies A 32-bit pointer to a constant character string that is portable for Unicode and DBCS."},
    {T::Contains, "void", V::None, "void"},
    {T::Contains, "COLORREF", V::None, "Specifies A 32-bit value used as a color value."},
    {T::Contains, "BYTE", V::None, "Specifies An 8-bit integer that is not signed."},
    {T::Contains, "LPARAM", V::None, "Provides additional information used in processing the message. The parameter value depends on the message."},
    {T::Contains, "WPARAM", V::None, "Provides additional information used in processing the message. The parameter value depends on the message."},
    {T::Contains, "POSITION", V::None, "Specifies A value used to denote the position of an element in a collection; used by MFC collection classes."},
    {T::Contains, "CRect", V::None, "Specifies A CRect type value."},
    {T::Contains, "CSize", V::None, "Specifies A CSize type value."},
    {T::Contains, "CPoint", V::None, "Specifies A CPoint type value."},
    {T::Contains, "long", V::None, "Specifies A 32-bit signed integer."},
    {T::Contains, "LONG", V::None, "Specifies A 32-bit signed integer."},
    {T::Contains, "DWORD", V::None, "Specifies A 32-bit unsigned integer or the address of a segment and its associated offset."},
    {T::Contains, "float", V::None, "Specifies A float value."},
    {T::Contains, "FLOAT", V::None, "Specifies A FLOAT value."},
    {T::Contains, "LRESULT", V::None, "Specifies A 32-bit value returned from a window procedure or callback function."},
    {T::Contains, "bool", V::None, "Specifies A Boolean value."},
    {T::Contains, "LPCRECT", V::None, "Specifies A 32-bit pointer to a constant (nonmodifiable) RECT structure."},
    {T::Contains, "LPSTR", V::None, "Specifies A 32-bit pointer to a character string."},
    {T::Contains, "BSTR", V::None, "Specifies A 32-bit character pointer."},
};

// Chs parameter rows, in the same key order as kParamEng. Neither set has a WORD row, so a WORD
// parameter gets the table default, while DWORD meets its own row.
constexpr MemberTextRow kParamChs[] = {
    {T::Contains, "BOOL", V::None, "指定一个布尔值."},
    {T::Contains, "UINT", V::None, "指定一个值，该值在Windows 3.0或3.1中是16位无符号的整数;在Windows 3.2中是32位无符号整数."},
    {T::Contains, "CString", V::None, "指定一个CString类型的值."},
    {T::Contains, "int", V::None, "指定一个整数."},
    {T::Contains, "*", V::Pointee, "指向", "的指针,如果调用失败则为空."},
    {T::Contains, "LPCTSTR", V::None, "指定一个适合Unicode和DBCS的指向字符常量的32位指针."},
    {T::Contains, "void", V::None, "没有返回值"},
    {T::Contains, "COLORREF", V::None, "指定一个32位颜色值."},
    {T::Contains, "BYTE", V::None, "指定一个无符号的8位整数."},
    {T::Contains, "LPARAM", V::None, "提供处理消息时要用的额外信息.该参数的值取决于消息."},
    {T::Contains, "WPARAM", V::None, "提供处理消息时要用的额外信息.该参数的值取决于消息."},
    {T::Contains, "POSITION", V::None, "指定一个用来指出集合中元素位置的值，它被MFC集合类使用."},
    {T::Contains, "CRect", V::None, "指定一个CRect类型的值."},
    {T::Contains, "CSize", V::None, "指定一个CSize类型的值."},
    {T::Contains, "CPoint", V::None, "指定一个CPoint类型的值."},
    {T::Contains, "long", V::None, "指定一个32位的有符号整数."},
    {T::Contains, "LONG", V::None, "指定一个32位有符号整数."},
    {T::Contains, "DWORD", V::None, "指定一个32位无符号整数或者与它相关的偏移片段的地址."},
    {T::Contains, "float", V::None, "指定一个浮点数."},
    {T::Contains, "FLOAT", V::None, "指定一个浮点数."},
    {T::Contains, "LRESULT", V::None, "指定一个窗口过程或是callback函数的32位返回值."},
    {T::Contains, "bool", V::None, "指定一个布尔值."},
    {T::Contains, "LPCRECT", V::None, "指定一个指向不可更改的RECT结构的32位指针."},
    {T::Contains, "LPSTR", V::None, "指定一个指针字符串的32位指针."},
    {T::Contains, "BSTR", V::None, "指定一个32位字符指针."},
};

// Traditional Chinese parameter rows. Like kReturnCht, they have no LPSTR or BSTR rows and insert
// no pointee name for pointers.
constexpr MemberTextRow kParamCht[] = {
    {T::Contains, "BOOL", V::None, "此參數為一個指定的BOOL值"},
    {T::Contains, "UINT", V::None, "此參數為一個指定的UNIT類型的值"},
    {T::Contains, "CString", V::None, "此參數為一個指定的字串."},
    {T::Contains, "int", V::None, "此參數為一個指定的int類型的整數."},
    {T::Contains, "*", V::None, "此參數為一個指定的指向物件的指針."},
    {T::Contains, "LPCTSTR", V::None, "此參數為一個指定的字串."},
    {T::Contains, "void", V::None, "此參數為一個任意類型的值."},
    {T::Contains, "COLORREF", V::None, "此參數為一個32位元的顏色值"},
    {T::Contains, "BYTE", V::None, "此參數為一個8位元的無符號值"},
    {T::Contains, "LPARAM", V::None, "此參數為作為視窗過程或者回調函數一32位元的值"},
    {T::Contains, "WPARAM", V::None, "此參數為作為視窗過程或者回調函數一32位元的值"},
    {T::Contains, "POSITION", V::None, "此參數為一個元素在一個集合中的值"},
    {T::Contains, "CRect", V::None, "此參數為一個指定的CRect值"},
    {T::Contains, "CSize", V::None, "此參數為一個指定的CSize值"},
    {T::Contains, "CPoint", V::None, "此參數為一個指定的點"},
    {T::Contains, "long", V::None, "此參數為一個任意long的整數值"},
    {T::Contains, "LONG", V::None, "此參數為一個任意LONG的整數值"},
    {T::Contains, "DWORD", V::None, "此參數為一個任意32位元的DWORD值"},
    {T::Contains, "float", V::None, "此參數為一個任意float值"},
    {T::Contains, "FLOAT", V::None, "此參數為一個任意FLOAT值"},
    {T::Contains, "LRESULT", V::None, "此參數為作為視窗過程或者回調函數一32位元的值"},
    {T::Contains, "bool", V::None, "此參數為一個指定的bool的邏輯值"},
};

// ---- function name table -------------------------------------------------------

constexpr MemberTextRow kNameEng[] = {
    {T::BeginsWith, "Get", V::None, "Returns the specified value."},
    {T::BeginsWith, "Hide", V::None, "Hides the objects by removing it from the display screen. "},
    {T::BeginsWith, "Draw", V::None, "Draws current object to the specify device."},
    {T::BeginsWith, "Play", V::None, "Call this function to play."},
    {T::BeginsWith, "Stop", V::None, "Call this function to stop"},
    {T::BeginsWith, "Show", V::None, "Call this function to show the specify object."},
    {T::BeginsWith, "Select", V::None, "Call this function to select the given item."},
    {T::BeginsWith, "Hit", V::None, "Determines if the mouse has been clicked on a component."},
    {T::BeginsWith, "Set", V::ClassName, "Sets a specify value to current class "},
    {T::BeginsWith, "~", V::ClassName, "Destructor of class "},
    {T::BeginsWith, "Serialize", V::None, kSerializeEng},
    {T::EqualsClassName, "", V::ClassName, "Constructs a ", " object."},
    {T::BeginsWith, "Read", V::None, "Call this function to read the specify data from an archive."},
    {T::BeginsWith, "Save", V::None, "Call this function to save the specify data to a file."},
    {T::BeginsWith, "Insert", V::None, "Inserts a child object at the given index.."},
    {T::BeginsWith, "Add", V::None, "Adds an object to the specify list."},
    {T::BeginsWith, "Remove", V::None, "Call this function to remove a specify value from the specify object."},
    {T::BeginsWith, "Clear", V::None, "Remove the specify data from the list."},
    {T::BeginsWith, "Update", V::None, "Call this member function to update the object."},
    {T::BeginsWith, "Find", V::None, "Searches the list sequentially to find the first CObject pointer matching the specified CObject pointer. "},
    {T::BeginsWith, "Init", V::FunctionName, "Call ", " after creating a new object."},
    {T::BeginsWith, "On", V::None, kOnEng},
    {T::BeginsWith, "Write", V::None, "Writes a specified number of bytes to the archive. The archive does not format the bytes."},
    {T::BeginsWith, "Load", V::None, "Call this function to read a specified number of bytes from the archive."},
    {T::BeginsWith, "Is", V::None, "Determines if the given value is correct or exist."},
    {T::BeginsWith, "Create", V::ClassName, "You construct a ", " object in two steps. First call the constructor, then call Create, which creates the object."},
    {T::BeginsWith, "Destroy", V::None, "Call this function to destroy an existing object."},
    {T::BeginsWith, "Process", V::None, "Call the Process member function to translate a caught exception."},
    {T::BeginsWith, "Assert", V::None, kAssertEng},
    {T::BeginsWith, "Dump", V::None, kDumpEng, {}, kNormal, kDumpLinesEng},
    {T::BeginsWith, "Enable", V::None, "Call this member function to enable or disable the specify object for this command."},
    {T::BeginsWith, "DoSave", V::None, "Saves the specify data to a file.."},
    {T::BeginsWith, "DoLoad", V::None, "Loads the specify data from a file."},
    {T::BeginsWith, "Reset", V::ClassName, "Called this function to empty a previously initialized ", " object."},
    {T::BeginsWith, "Unreg", V::None, "Unregistry a specify value."},
    {T::BeginsWith, "Regi", V::None, "Write a specify value to registry."},
    {T::Equals, "RecalcLayout", V::None, kRecalcEng},
    {T::BeginsWith, "Activate", V::None, "Activates the specified object."},
    {T::BeginsWith, "Rename", V::None, "Call this function to Changes the name of the object."},
    {T::BeginsWith, "Invali", V::None, kInvaliEng},
};

// Chs name rows, in the same order as kNameEng. Order matters because the first matching row wins.
// For example, the constructor of a class named SetupDlg meets the "Set" row before the class-name
// row and so gets the Set sentence. The value splits the sentence the Chs way: for ~CView in class
// CView the row writes 析构, then CView, then 类.
constexpr MemberTextRow kNameChs[] = {
    {T::BeginsWith, "Get", V::None, "返回一个指定值."},
    {T::BeginsWith, "Hide", V::None, "从屏幕中删除对象来隐藏它. "},
    {T::BeginsWith, "Draw", V::None, "在指定设备中绘制当前对象."},
    {T::BeginsWith, "Play", V::None, "为了运行调用该函数."},
    {T::BeginsWith, "Stop", V::None, "为了停止调用该函数"},
    {T::BeginsWith, "Show", V::None, "调用该函数显示指定的对象."},
    {T::BeginsWith, "Select", V::None, "调用该函数选择给定项."},
    {T::BeginsWith, "Hit", V::None, "确定鼠标是否单击了组件."},
    {T::BeginsWith, "Set", V::ClassName, "给当前 ", "类设置一个指定值"},
    {T::BeginsWith, "~", V::ClassName, "析构", "类"},
    {T::BeginsWith, "Serialize", V::None, kSerializeChs},
    {T::EqualsClassName, "", V::ClassName, "构建一个", "对象."},
    {T::BeginsWith, "Read", V::None, "调用该函数从一个档案中读取指定的数据."},
    {T::BeginsWith, "Save", V::None, "调用该函数将指定数据保存到文件中去."},
    {T::BeginsWith, "Insert", V::None, "在给定项中插入一个子对象."},
    {T::BeginsWith, "Add", V::None, "在指定列表中添加一个对象."},
    {T::BeginsWith, "Remove", V::None, "调用该函数从指定对象中删除一个指定值."},
    {T::BeginsWith, "Clear", V::None, "从列表中删除一个指定数据."},
    {T::BeginsWith, "Update", V::None, "调用该成员函数来更新对象."},
    {T::BeginsWith, "Find", V::None, "搜索列表从而找到第一个匹配指定CObject指针的CObject指针. "},
    {T::BeginsWith, "Init", V::FunctionName, "在创建一个新的对象后,调用", " 函数."},
    {T::BeginsWith, "On", V::None, kOnChs},
    {T::BeginsWith, "Write", V::None, "写指定数目的字节到档案中.档案没有格式化字节."},
    {T::BeginsWith, "Load", V::None, "调用该函数从档案文件中读取指定数目的字节."},
    {T::BeginsWith, "Is", V::None, "判断给定值是否正确或存在."},
    {T::BeginsWith, "Create", V::ClassName, "你分两步创建了", " 对象. 第一步调用了构造函数，第二步调用Create函数创建了一个对象."},
    {T::BeginsWith, "Destroy", V::None, "调用该函数销毁一个已存在的对象."},
    {T::BeginsWith, "Process", V::None, "调用处理成员函数转换被捕捉的异常情况."},
    {T::BeginsWith, "Assert", V::None, kAssertChs},
    {T::BeginsWith, "Dump", V::None, kDumpChs, {}, kNormal, kDumpLinesChs},
    {T::BeginsWith, "Enable", V::None, "调用该函数使得这个命令对指定对象有效或无效."},
    {T::BeginsWith, "DoSave", V::None, "将指定数据存储到文件中去."},
    {T::BeginsWith, "DoLoad", V::None, "从文件中导入指定数据."},
    {T::BeginsWith, "Reset", V::ClassName, "调用该函数释放以前的已经初始化的", "类对象."},
    {T::BeginsWith, "Unreg", V::None, "不把指定值写到寄存器中."},
    {T::BeginsWith, "Regi", V::None, "写一个指定值到寄存器."},
    {T::Equals, "RecalcLayout", V::None, kRecalcChs},
    {T::BeginsWith, "Activate", V::None, "激活指定对象."},
    {T::BeginsWith, "Rename", V::None, "调用该函数改变对象的名字."},
    {T::BeginsWith, "Invali", V::None, kInvaliChs},
};

// The Traditional Chinese set has its own row order and no "Hide", "Play",
// "Stop" or "Show" rows.
constexpr MemberTextRow kNameCht[] = {
    {T::BeginsWith, "Get", V::None, "調用此函數用於檢索您需要得到指定的值，如果成功，返回一個值."},
    {T::BeginsWith, "Select", V::None, "調用此函數用於查找與您提供的值相匹配的值."},
    {T::BeginsWith, "Hit", V::None, "調用此函數用於判斷滑鼠是否點擊中當前的物件."},
    {T::BeginsWith, "Set", V::ClassName, "此函數用於為當前的類別", "設定一個指定的值."},
    {T::BeginsWith, "~", V::ClassName, "此函數為解構函數，在類別", "被釋放時自動調用."},
    {T::BeginsWith, "Serialize", V::None, "此函數用於將制定的物件的數據直接寫入文件中，您可以覆蓋此函數用於自己的操作."},
    {T::EqualsClassName, "", V::ClassName, "構造一個類別", "的對象."},
    {T::BeginsWith, "Read", V::None, "此函數用於將指定的文件讀入數據到一緩衝區."},
    {T::BeginsWith, "Save", V::None, "此函數用於從緩衝區中將數據寫入到指定的文件中."},
    {T::BeginsWith, "Insert", V::None, "此函數用於將一個指定的值插入到當前的物件中."},
    {T::BeginsWith, "Add", V::None, "此函數用於將一個指定的值增加到當前的物件中."},
    {T::BeginsWith, "Remove", V::None, "此函數用於將一個指定的值從當前的物件中刪除."},
    {T::BeginsWith, "Clear", V::None, "此函數用於將一個指定的值從當前的物件中清除."},
    {T::BeginsWith, "Update", V::None, "此函數用於更新當前物件."},
    {T::BeginsWith, "Find", V::None, "此函數用於查找指定內容."},
    {T::BeginsWith, "Init", V::None, "當此物件被調用時，此函數用於初始化數據."},
    {T::BeginsWith, "On", V::None, "此函數用於執行指定的消息或其他操作."},
    {T::BeginsWith, "Write", V::None, "此函數用於將緩衝區中的內容寫入到指定的文件中."},
    {T::BeginsWith, "Load", V::None, "此函數用於將指定的文件中的內容讀入到指定的緩衝區中."},
    {T::BeginsWith, "Is", V::None, "此函數用於判斷或檢查是否是指定的值."},
    {T::BeginsWith, "Create", V::None, "此函數用於創建一個物件的實例."},
    {T::BeginsWith, "Destroy", V::None, "此函數用於銷毀指定的物件."},
    {T::BeginsWith, "Process", V::None, "此函數用於處理操作."},
    {T::BeginsWith, "Assert", V::None, "此巨集判斷其內容."},
    {T::BeginsWith, "Dump", V::None, "此巨集診斷其內容."},
    {T::BeginsWith, "Enable", V::None, "此函數用於允許或禁止指定的操作."},
    {T::BeginsWith, "Draw", V::None, "此函數用於在指定的設備上繪製物件."},
    {T::BeginsWith, "DoSave", V::None, "此函數用於保存指定對象的內容."},
    {T::BeginsWith, "DoLoad", V::None, "此函數用於裝載指定對象的內容."},
    {T::BeginsWith, "Reset", V::None, "此函數用於清除原來的設定."},
    {T::BeginsWith, "Unreg", V::None, "此函數用於取消在註冊表中對物件的註冊."},
    {T::BeginsWith, "Regi", V::None, "此函數用於在註冊表中註冊指定的物件."},
    {T::Equals, "RecalcLayout", V::None, "此函數用於重新計算物件的位置和大小."},
    {T::BeginsWith, "Activate", V::None, "此函數用於激活或禁止當前操作."},
    {T::BeginsWith, "Rename", V::None, "此函數用於為物件重新命名."},
    {T::BeginsWith, "Invali", V::None, "此函數用於刷新物件."},
};

// ---- variable type table ---------------------------------------------------------

// The "CImageList" row closes with one blank only (alternate form).
constexpr MemberTextRow kTypeEng[] = {
    {T::Contains, "BOOL", V::None, "This member sets TRUE if it is right."},
    {T::Contains, "UINT", V::None, "This member can be sets with A 16-bit unsigned integer on Windows versions 3.0 and 3.1; a 32-bit unsigned integer on Win32."},
    {T::Contains, "CStringList", V::None, "This member supports lists of CString objects. "},
    {T::Contains, "CImageList", V::None, kImageListEng, {}, kAlt},
    {T::Contains, "CStringArray", V::None, kStringArrayEng},
    {T::Contains, "CString", V::None, "You can freely substitute CString objects for const char* and LPCTSTR function arguments."},
    {T::BeginsWith, "CWnd", V::None, "The CWnd class provides the base functionality of all window classes in the Microsoft Foundation Class Library. A CWnd object is distinct from a Windows window"},
    {T::BeginsWith, "CEdit", V::None, "The CEdit class provides the functionality of a Windows edit control. An edit control is a rectangular child window in which the user can enter text."},
    {T::BeginsWith, "CButton", V::None, kButtonEng},
    {T::Contains, "CBrush", V::None, kBrushEng},
    {T::Contains, "CPen", V::None, "The CPen class encapsulates a Windows graphics device interface (GDI) pen."},
    {T::Contains, "CFont", V::None, kFontEng},
    {T::Contains, "DLGTEMPLATE", V::None, kDlgTemplateEng},
    {T::Contains, "CBitmap", V::None, kBitmapEng},
    {T::Contains, "int", V::None, "This variable specifies a 32-bit signed integer on 32-bit platforms. On 16-bit platforms, the keyword int is an optional keyword that can accompany the keywords small, short, and long."},
    {T::Contains, "*", V::Pointee, "This member maintains a pointer to the object ", "."},
    {T::Contains, "LPCTSTR", V::None, "This member sets A 32-bit pointer to a constant character string that is portable for Unicode and DBCS."},
    {T::Contains, "COLORREF", V::None, "This member sets A 32-bit value used as a color value."},
    {T::Contains, "BYTE", V::None, "This member sets An 8-bit integer that is not signed."},
    {T::Contains, "LPARAM", V::None, "This member sets A 32-bit value passed as a parameter to a window procedure or callback function."},
    {T::Contains, "WPARAM", V::None, "This member sets A value passed as a parameter to a window procedure or callback function: 16 bits on Windows versions 3.0 and 3.1; 32 bits on Win32. "},
    {T::Contains, "POSITION", V::None, "This member sets A value used to denote the position of an element in a collection; used by MFC collection classes."},
    {T::Contains, "CRect", V::None, "This member sets a CRect value."},
    {T::Contains, "CSize", V::None, "This member sets a CSize value."},
    {T::Contains, "CPoint", V::None, "This member specify a CPoint value."},
    {T::Contains, "long", V::None, "Specify a A 32-bit signed integer."},
    {T::Contains, "LONG", V::None, "Specify a A 32-bit signed integer."},
    {T::Contains, "DWORD", V::None, "This member specify A 32-bit unsigned integer or the address of a segment and its associated offset."},
    {T::Contains, "float", V::None, "This member specify The float keyword designates a 32-bit floating-point number."},
    {T::Contains, "FLOAT", V::None, "This member specify The float keyword designates a 32-bit floating-point number."},
    {T::Contains, "LRESULT", V::None, "Specify A 32-bit value returned from a window procedure or callback function."},
    {T::Contains, "bool", V::None, "Specify A Boolean value."},
    {T::Contains, "LPSTR", V::None, "Specify A 32-bit pointer to a character string."},
    {T::Contains, "LPTSTR", V::None, "Specify A 32-bit pointer to a character string that is portable for Unicode and DBCS."},
    {T::Contains, "WORD", V::None, "Specify A 16-bit unsigned integer."},
};

// Chs variable-type rows, in the same order as kTypeEng. The CStringList, CImageList and
// CStringArray rows must stay above CString, and the int row above "*", because the first Contains
// hit wins. For example, int* gets the int sentence, not the pointer one.
constexpr MemberTextRow kTypeChs[] = {
    {T::Contains, "BOOL", V::None, "如果正确该成员被设置成TRUE."},
    {T::Contains, "UINT", V::None, "该成员在Windows 3.0和3.1下被设置成16位无符号整数;在Win32下被设置成32位无符号整数."},
    {T::Contains, "CStringList", V::None, "该成员支持CString对象列表. "},
    {T::Contains, "CImageList", V::None, kImageListChs, {}, kAlt},
    {T::Contains, "CStringArray", V::None, kStringArrayChs},
    {T::Contains, "CString", V::None, "你可以自由地用CString对象代替const char*和LPCTSTR函数."},
    {T::BeginsWith, "CWnd", V::None, "CWnd类提供了MFC的所有窗口类的基本功能. CWnd对象和Windows的窗口截然不同的"},
    {T::BeginsWith, "CEdit", V::None, "CEdit类提供了Windows编辑控件的功能. 编辑控件是一个能输入文字的矩形子窗口."},
    {T::BeginsWith, "CButton", V::None, kButtonChs},
    {T::Contains, "CBrush", V::None, kBrushChs},
    {T::Contains, "CPen", V::None, "CPen类封装了Windows的GDI画笔."},
    {T::Contains, "CFont", V::None, kFontChs},
    {T::Contains, "DLGTEMPLATE", V::None, kDlgTemplateChs},
    {T::Contains, "CBitmap", V::None, kBitmapChs},
    {T::Contains, "int", V::None, "该变量指定了一个32位平台下的32位有符号整数.在16位平台下, 关键字int是一个可选的关键字，它可以和关键字small, short, long连用."},
    {T::Contains, "*", V::Pointee, "该成员维护一个指向对象的指针", "."},
    {T::Contains, "LPCTSTR", V::None, "该成员设置一个适用于Unicode and DBCS的32位的指向字符串常量的指针."},
    {T::Contains, "COLORREF", V::None, "该成员设置一个32位的颜色值."},
    {T::Contains, "BYTE", V::None, "该成员设置一个8位无符号整数."},
    {T::Contains, "LPARAM", V::None, "该成员是窗口处理过程或callback函数的一个32位参数."},
    {T::Contains, "WPARAM", V::None, "该成员是窗口处理过程或callback函数的一个参数，在Windows 3.0和3.1是16位的;在Win32下是32位的. "},
    {T::Contains, "POSITION", V::None, "该成员用来设置集合中元素位置的值，它被MFC集合类使用."},
    {T::Contains, "CRect", V::None, "该成员设置一个CRect值."},
    {T::Contains, "CSize", V::None, "该成员设置一个CSize值."},
    {T::Contains, "CPoint", V::None, "该成员设置一个CPoint值."},
    {T::Contains, "long", V::None, "指定一个32位有符号整数."},
    {T::Contains, "LONG", V::None, "指定一个32位有符号整数."},
    {T::Contains, "DWORD", V::None, "该成员指定了一个32位无符号整数或者与它相关的偏移片段的地址."},
    {T::Contains, "float", V::None, "该成员是一个声明32位浮点数的关键字."},
    {T::Contains, "FLOAT", V::None, "该成员是一个声明32位浮点数的关键字."},
    {T::Contains, "LRESULT", V::None, "指定一个窗口过程或是callback函数的32位返回值."},
    {T::Contains, "bool", V::None, "指定一个布尔值."},
    {T::Contains, "LPSTR", V::None, "指定一个指向字符串的32位指针."},
    {T::Contains, "LPTSTR", V::None, "指定一个适合Unicode和DBCS的指向字符串的32位指针."},
    {T::Contains, "WORD", V::None, "指定一个16位无符号整数."},
};

// Rows up to "LPCTSTR" use the lower-case paragraph (alternate form).
constexpr MemberTextRow kTypeCht[] = {
    {T::Contains, "BOOL", V::None, "此變數用於表示是否是，如果是則為TRUE，否則為FALSE.", {}, kAlt},
    {T::Contains, "UINT", V::None, "此變數用於表示類型", {}, kAlt},
    {T::Contains, "CString", V::None, "此變數為一字串，用於表示名稱", {}, kAlt},
    {T::Contains, "int", V::None, "此變數為一整數，用於表示值", {}, kAlt},
    {T::Contains, "*", V::None, "此變數為一指向物件的指針", {}, kAlt},
    {T::Contains, "LPCTSTR", V::None, "此變數為一字串，用於表示名稱", {}, kAlt},
    {T::Contains, "COLORREF", V::None, "此變數為一32位元的顏色值"},
    {T::Contains, "BYTE", V::None, "此變數為一8位元的無符號值"},
    {T::Contains, "LPARAM", V::None, "此變數為作為視窗過程或者回調函數一32位元的值"},
    {T::Contains, "WPARAM", V::None, "此變數為作為視窗過程或者回調函數一32位元的值"},
    {T::Contains, "POSITION", V::None, "此變數為一個元素在一個集合中的值"},
    {T::Contains, "CRect", V::None, "此變數為一個指定的CRect值<"},
    {T::Contains, "CSize", V::None, "此變數為一個指定的CSize值"},
    {T::Contains, "CPoint", V::None, "此變數為一個指定的點"},
    {T::Contains, "long", V::None, "此變數為一個任意long的整數值"},
    {T::Contains, "LONG", V::None, "此變數為一個任意LONG的整數值"},
    {T::Contains, "DWORD", V::None, "此變數為一個任意32位元的DWORD值"},
    {T::Contains, "float", V::None, "此變數為一個任意float值"},
    {T::Contains, "FLOAT", V::None, "此變數為一個任意FLOAT值"},
    {T::Contains, "LRESULT", V::None, "此變數為作為視窗過程或者回調函數一32位元的值"},
    {T::Contains, "bool", V::None, "此變數為一個指定的bool的邏輯值"},
};

// ---- the tables with their defaults and paragraph forms ---------------------

constexpr std::string_view kIndentChs = "<p class=\"indent\"><font face=\"宋体\" size=\"4\">";
// Opening of the Eng variable-type paragraph. kTables uses it for both the normal and the
// alternate form, so those two forms differ only in their closing: two blanks before the newline
// versus one.
constexpr std::string_view kFontParaEng = "<P><font face=\"verdana,arial,helvetica\" size=\"2\">";
// Chs counterpart of kFontParaEng, likewise used for both forms of the Chs variable-type table.
constexpr std::string_view kFontParaChs = "<P><font face=\"宋体\" size=\"4\">";

// Builds a table's fallback row, which holds only the before text and has no value, no after part
// and no lines. MatchMemberRow returns it without testing it, so its Equals test and empty key are
// never checked.
constexpr MemberTextRow Default(std::string_view text) { return {T::Equals, "", V::None, text}; }

// Indexed by MemberTableKind, then by PageLanguage (Chs, Cht, Eng).
constexpr MemberTextTable kTables[4][3] = {
    // return type: Chs, Cht, Eng
    {
        {kReturnChs, Default("返回一个值."), kIndentChs, "</font></P>  \n"},
        {kReturnCht, Default("此函數返回一個值."), "<P>", "</P>  \n"},
        {kReturnEng, Default("Returns A value."), "<P>", "</P>  \n"},
    },
    // parameter
    {
        {kParamChs, Default("指定一个值."), kIndentChs, "</font></P>  \n"},
        {kParamCht, Default("此參數為一個指定的一個值."), "<P>", "</P>  \n"},
        {kParamEng, Default("Specifies A Value."), "<P>", "</P>  \n"},
    },
    // function name
    {
        {kNameChs, Default("没有说明."), "<p class=\"indent\"><font face=\"宋体\" size=\"4\"> ", "</font></P>  \n",
         {}, {}, "</font></P>  \n"},
        {kNameCht, Default("此成員函數用於設定你指定的操作"), "<P> ", "\n"},
        {kNameEng, Default("None Description."), "<P> ", "\n", {}, {}, "\n"},
    },
    // variable type
    {
        {kTypeChs, Default("该成员指定了一个值."), kFontParaChs, "</font></P>  \n", kFontParaChs, "</font></P> \n"},
        {kTypeCht, Default("此變數是用於."), "<P>", "</P>  \n", "<p>", "</p>  \n"},
        {kTypeEng, Default("This member specify a value."), kFontParaEng, "</font></P>  \n", kFontParaEng,
         "</font></P> \n"},
    },
};

// clang-format on

}  // namespace

// Returns the table for one member kind and one page language. The kind's integer value picks the
// outer index of kTables, so MemberTableKind must map to 0 through 3 in the order return type,
// parameter, function name, variable type. PageLanguageIndex must give the inner index in the Chs,
// Cht, Eng order that each row of kTables follows.
const MemberTextTable& MemberTable(MemberTableKind kind, PageLanguage set) {
  return kTables[static_cast<int>(kind)][PageLanguageIndex(set)];
}

// Applies one row test to a member's text. Only EqualsClassName looks at className; the other
// three compare text with key. For example, with key "Get", BeginsWith accepts GetRect but not
// ResetGet, which Contains would accept.
bool RowMatches(SummaryTest test, std::string_view key, std::string_view text, std::string_view className) {
  switch (test) {
    // Prefix test, used by the name tables so that GetCount and GetWindowRect share the Get
    // sentence.
    case SummaryTest::BeginsWith:
      return cs::StartsWith(text, key);
    case SummaryTest::Equals:
      // Exact test, which is why the RecalcLayout rows ignore longer names.
      return text == key;
    case SummaryTest::EqualsClassName:
      // Compares with the class name instead of the row key; this is how the constructor rows,
      // whose key is empty, recognize a function named after its class.
      return text == className;
    case SummaryTest::Contains:
      // Substring test. The type tables rely on it so that qualifiers, pointer stars and reference
      // marks around a type name still match: "const CString&" meets the CString row.
      return cs::Contains(text, key);
  }
  // Reached only for a test value outside the four enumerators; a row with such a test never
  // matches.
  return false;
}

// Finds the row that describes text by a linear scan in table order, stopping at the first row
// whose test holds, so earlier rows shadow later ones with overlapping keys. Empty text meets no
// BeginsWith, Equals or Contains row with a non-empty key, but it does meet an EqualsClassName row
// when className is also empty.
const MemberTextRow& MatchMemberRow(const MemberTextTable& table, std::string_view text,
                                    std::string_view className) {
  // Row order is the only priority. In kReturnEng the DWORD row comes before the WORD row, so
  // DWORD gets its own text; WORD, which does not contain "DWORD", passes over that row and
  // reaches its own.
  for (const MemberTextRow& row : table.rows)
    if (RowMatches(row.test, row.key, text, className)) return row;
  // No row matched, so the table's default sentence is used. Like every matched row, the returned
  // reference points into the constexpr tables and stays valid after the call.
  return table.fallback;
}

// Returns the type text before its last '*', trimmed. For example, "CWnd *" gives "CWnd", while
// "char **" gives "char *" because only the final star is cut. Through WriteMemberSentence it runs
// only for Pointee rows, and every such row in these tables tests Contains "*", so the text there
// holds at least one star.
std::string PointeeOf(std::string_view typeText) {
  return cs::Trimmed(cs::Left(typeText, cs::ReverseFind(typeText, '*')));
}

// Writes one member's sentence to out. It looks up the row for text, then writes the table's
// opening, the row's before text, the value the row asks for, the after text if there is one and
// the table's closing, and finally each of the row's extra lines followed by lineEnd. Fixed table
// texts pass through lit, while text, className and the pointee, which come from the member being
// documented, pass through Html.
void WriteMemberSentence(PageStream& out, LiteralEncoder& lit, const MemberTextTable& table,
                         std::string_view text, std::string_view className) {
  const MemberTextRow& row = MatchMemberRow(table, text, className);
  // The row, not the table, chooses the paragraph form. The opening and the closing both follow
  // this one flag, so an alternate paragraph is always closed by the alternate closing.
  const bool alt = row.wrap == RowWrap::Alternate;
  out << lit(alt ? table.altOpen : table.open) << lit(row.before);
  // The value part, for rows that split their sentence around a name. For example, kNameEng's Init
  // row with text InitDialog writes "Call ", then InitDialog, then " after creating a new
  // object.".
  switch (row.value) {
    case SummaryValue::None:
      break;
    // Inserts the class, not the member. For "CreateEx" in class CMyView the Eng Create row writes
    // "You construct a ", CMyView, and then the rest of the two-step sentence.
    case SummaryValue::ClassName:
      out << Html(className);
      break;
    case SummaryValue::FunctionName:
      out << Html(text);
      break;
    // For return type CWnd* the Eng "*" row writes "Returns a pointer to the object ", then CWnd,
    // then ",or NULL if the call failed".
    case SummaryValue::Pointee:
      out << Html(PointeeOf(text));
      break;
  }
  // Rows with a single text, such as the Eng "Set" and "~" rows, have an empty after part and
  // write nothing here.
  if (!row.after.empty()) out << lit(row.after);
  out << lit(alt ? table.altClose : table.close);
  // Extra lines come after the closing, outside the paragraph. Only the two Dump rows have any.
  // Each line gets the table's lineEnd, which is "\n" for Eng and the font-and-paragraph closing
  // for Chs.
  for (std::string_view line : row.lines) out << lit(line) << lit(table.lineEnd);
}

}  // namespace qs
