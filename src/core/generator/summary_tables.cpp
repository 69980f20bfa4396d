/*
 * Holds the fixed summary sentences a page can give a member: one table tried on a function's name
 * and one tried on a variable's type text. Each row carries a test kind, a key, a value kind, a
 * two-part text in each of two languages (the second part is often empty), and a wrap kind.
 * MatchSummaryRow walks a table in order and returns the first row RowMatches accepts, so a row's
 * place in its table decides which sentence a member gets. A more specific key must stay ahead of
 * a shorter one it contains: under the Contains tests, "CStringList" and "CStringArray" sit before
 * "CString", and "DWORD" before "WORD". Adding a row therefore means choosing its place, not only
 * its text.
 */
#include "core/generator/summary_tables.h"

#include "core/generator/member_tables.h"

namespace qs {

namespace {

// Function rows, tested on the function name in this order.
// clang-format off
constexpr SummaryRow kFunctionRows[] = {
    {SummaryTest::BeginsWith, "Get", SummaryValue::None, {"Returns the specified value.", ""}, {"返回指定值.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Hide", SummaryValue::None, {"Hides the objects by removing it from the display screen. ", ""}, {"从屏幕中删除对象来隐藏它. ", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Draw", SummaryValue::None, {"Draws current object to the specify device.", ""}, {"在指定设备中绘制当前对象.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Play", SummaryValue::None, {"Call this function to play.", ""}, {"为了运行调用该函数.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Stop", SummaryValue::None, {"Call this function to stop", ""}, {"为了停止调用该函数", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Show", SummaryValue::None, {"Call this function to show the specify object.", ""}, {"调用该函数来显示指定对象.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Select", SummaryValue::None, {"Call this function to select the given item.", ""}, {"调用该函数来选择给定项.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Hit", SummaryValue::None, {"Determines if the mouse has been clicked on a component.", ""}, {"确定鼠标是否单击了组件.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Set", SummaryValue::ClassName, {"Sets a specify value to current class ", ""}, {"给当前", "类设置一个指定值"}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "~", SummaryValue::ClassName, {"Destructor of class ", ""}, {"析构", "类"}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Serialize", SummaryValue::None, {"Reads or writes this object from or to an archive.", ""}, {"从档案中读数据或写数据到档案中.", ""}, VariableWrap::Lower},
    {SummaryTest::EqualsClassName, "", SummaryValue::ClassName, {"Constructs a ", " object."}, {"构造一个 ", "对象."}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Read", SummaryValue::None, {"Call this function to read the specify data from an archive.", ""}, {"调用该函数从一个档案中读取指定的数据.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Save", SummaryValue::None, {"Call this function to save the specify data to a file.", ""}, {"调用该函数将指定数据保存到文件中去.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Insert", SummaryValue::None, {"Inserts a child object at the given index..", ""}, {"在给定项中插入一个子对象.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Add", SummaryValue::None, {"Adds an object to the specify list.", ""}, {"在指定列表中添加一个对象.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Remove", SummaryValue::None, {"Call this function to remove a specify value from the specify object.", ""}, {"调用该函数从指定对象中删除一个指定值.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Clear", SummaryValue::None, {"Remove the specify data from the list.", ""}, {"从列表中删除一个指定数据.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Update", SummaryValue::None, {"Call this member function to update the object.", ""}, {"调用该成员函数来更新对象.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Find", SummaryValue::None, {"Searches the list sequentially to find the first CObject pointer matching the specified CObject pointer. ", ""}, {"搜索列表从而找到第一个匹配指定CObject指针的CObject指针. ", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Init", SummaryValue::FunctionName, {"Call ", " after creating a new object."}, {"在创建一个新的对象后,调用 ", " 函数."}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "On", SummaryValue::None, {"This member function is called by the framework to allow your application to handle a Windows message.", ""}, {"该成员函数被框架所调用,使得你的应用程序可以处理窗口消息.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Write", SummaryValue::None, {"Writes a specified number of bytes to the archive. The archive does not format the bytes.", ""}, {"写指定数目的字节到档案中.档案没有格式化字节.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Load", SummaryValue::None, {"Call this function to read a specified number of bytes from the archive.", ""}, {"调用该函数从档案文件中读取指定数目的字节.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Is", SummaryValue::None, {"Determines if the given value is correct or exist.", ""}, {"判断给定值是否正确或存在.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Create", SummaryValue::ClassName, {"You construct a ", " object in two steps. First call the constructor, then call Create, which creates the object."}, {"你分两步创建了一个 ", " 对象. 第一步调用了构造函数，第二步调用Create函数创建了一个对象."}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Destroy", SummaryValue::None, {"Call this function to destroy an existing object.", ""}, {"调用该函数销毁一个已存在的对象.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Process", SummaryValue::None, {"Call the Process member function to translate a caught exception.", ""}, {"调用处理成员函数转换被捕捉的异常情况.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Assert", SummaryValue::None, {"Assert performs a validity check on this object by checking its internal state.", ""}, {"诊断程序通过检查该对象的内部状态来执行一个有效性检查.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Dump", SummaryValue::None, {"Dumps the contents of your object to a CDumpContext object.", ""}, {"将程序对象的内容转储到一个CDumpContext对象中.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Enable", SummaryValue::None, {"Call this member function to enable or disable the specify object for this command.", ""}, {"调用该函数使得这个命令对指定对象有效或无效.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "DoSave", SummaryValue::None, {"Saves the specify data to a file..", ""}, {"将指定数据存储到文件中去.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "DoLoad", SummaryValue::None, {"Loads the specify data from a file.", ""}, {"从文件中导入指定数据.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Reset", SummaryValue::ClassName, {"Called this function to empty a previously initialized ", " object."}, {"调用该函数释放以前的已经初始化的", "类对象."}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Unreg", SummaryValue::None, {"Unregistry a specify value.", ""}, {"不把指定值写到寄存器中.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Regi", SummaryValue::None, {"Write a specify value to registry.", ""}, {"写一个指定值到寄存器.", ""}, VariableWrap::Lower},
    {SummaryTest::Equals, "RecalcLayout", SummaryValue::None, {"Called by the framework when the standard control bars are toggled on or off or when the frame window is resized. ", ""}, {"当标准控件栏因框架窗口大小改变而打开或关闭时，由框架调用该成员函数. ", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Activate", SummaryValue::None, {"Activates the specified object.", ""}, {"激活指定对象.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Rename", SummaryValue::None, {"Call this function to Changes the name of the object.", ""}, {"调用该函数改变对象的名字.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "Invali", SummaryValue::None, {"Invalidates the specify area of object. ", ""}, {"使对象的指定区域无效. ", ""}, VariableWrap::Lower},
};

// Variable rows, tested on the variable's type text in this order.
constexpr SummaryRow kVariableRows[] = {
    {SummaryTest::Contains, "BOOL", SummaryValue::None, {"This member sets TRUE if it is right.", ""}, {"如果是正确的该成员被设置为TRUE.", ""}, VariableWrap::Lower},
    {SummaryTest::Contains, "UINT", SummaryValue::None, {"This member can be sets with A 16-bit unsigned integer on Windows versions 3.0 and 3.1; a 32-bit unsigned integer on Win32.", ""}, {"在Windows 3.0或3.1中，该成员是16位无符号的整数;在Windows 3.2中是32位无符号整数.", ""}, VariableWrap::Lower},
    {SummaryTest::Contains, "CStringList", SummaryValue::None, {"This member supports lists of CString objects. ", ""}, {"该成员支持CString对象列表. ", ""}, VariableWrap::Lower},
    {SummaryTest::Contains, "CImageList", SummaryValue::None, {"This member is a collection of same-sized images. ", ""}, {"该成员是一个相同大小图象的集合. ", ""}, VariableWrap::LowerOneBlank},
    {SummaryTest::Contains, "CStringArray", SummaryValue::None, {"The member supports arrays of CString objects.", ""}, {"该成员支持CString对象阵列.", ""}, VariableWrap::Lower},
    {SummaryTest::Contains, "CString", SummaryValue::None, {"You can freely substitute CString objects for const char* and LPCTSTR function arguments.", ""}, {"你可以自由地用CString对象代替const char*和LPCTSTR function变元.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "CWnd", SummaryValue::None, {"The CWnd class provides the base functionality of all window classes in the Microsoft Foundation Class Library.", ""}, {"CWnd类提供了MFC所有窗口类的基本功能.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "CEdit", SummaryValue::None, {"The CEdit class provides the functionality of a Windows edit control. An edit control is a rectangular child window in which the user can enter text.", ""}, {"CEdit类提供了Windows编辑控件的基本功能。编辑控件是一个你可以输入文字的矩形子窗口.", ""}, VariableWrap::Lower},
    {SummaryTest::BeginsWith, "CButton", SummaryValue::None, {"The CButton class provides the functionality of Windows button controls.", ""}, {"CButton类提供了Windows按钮控件的基本功能.", ""}, VariableWrap::Lower},
    {SummaryTest::Contains, "CBrush", SummaryValue::None, {"The CBrush class encapsulates a Windows graphics device interface (GDI) brush.", ""}, {"CBrush类封装了GDI画刷对象，并提供了控制画刷的成员函数.", ""}, VariableWrap::Lower},
    {SummaryTest::Contains, "CPen", SummaryValue::None, {"The CPen class encapsulates a Windows graphics device interface (GDI) pen.", ""}, {"CPen类封装了GDI画笔对象，并提供了控制画笔的成员函数.", ""}, VariableWrap::Lower},
    {SummaryTest::Contains, "CFont", SummaryValue::None, {"The CFont class encapsulates a Windows graphics device interface (GDI) font and provides member functions for manipulating the font.", ""}, {"CPen类封装了GDI字体对象，并提供了控制字体的成员函数.", ""}, VariableWrap::Lower},
    {SummaryTest::Contains, "DLGTEMPLATE", SummaryValue::None, {"The DLGTEMPLATE structure defines the dimensions and style of a dialog box.", ""}, {"DLGTEMPLATE结构定义了对话框的维数和样式.", ""}, VariableWrap::Lower},
    {SummaryTest::Contains, "CBitmap", SummaryValue::None, {"The CBitmap class encapsulates a Windows graphics device interface (GDI) bitmap and provides member functions to manipulate the bitmap. ", ""}, {"CBitmap类封装了GDI位图对象，并提供了控制位图的成员函数. ", ""}, VariableWrap::Lower},
    {SummaryTest::Contains, "int", SummaryValue::None, {"This variable specifies a 32-bit signed integer on 32-bit platforms.", ""}, {"该变量在32位的平台上是一个32位有符号整数.", ""}, VariableWrap::Lower},
    {SummaryTest::Contains, "*", SummaryValue::Pointee, {"This member maintains a pointer to the object ", "."}, {"该成员设置一个指向对象的指针.", "."}, VariableWrap::Lower},
    {SummaryTest::Contains, "LPCTSTR", SummaryValue::None, {"This member sets A 32-bit pointer to a constant character string that is portable for Unicode and DBCS.", ""}, {"该成员设置一个适合Unicode和DBCS的指向字符常量的32位指针.", ""}, VariableWrap::Lower},
    {SummaryTest::Contains, "COLORREF", SummaryValue::None, {"This member sets A 32-bit value used as a color value.", ""}, {"该成员是一个用来设置颜色值的32位数.", ""}, VariableWrap::Upper},
    {SummaryTest::Contains, "BYTE", SummaryValue::None, {"This member sets An 8-bit integer that is not signed.", ""}, {"该成员是一个无符号的8位整数.", ""}, VariableWrap::Upper},
    {SummaryTest::Contains, "LPARAM", SummaryValue::None, {"This member sets A 32-bit value passed as a parameter to a window procedure or callback function.", ""}, {"该成员是窗口处理过程或callback函数的一个32位参数.", ""}, VariableWrap::Upper},
    {SummaryTest::Contains, "WPARAM", SummaryValue::None, {"This member sets A value passed as a parameter to a window procedure or callback function: 16 bits on Windows versions 3.0 and 3.1; 32 bits on Win32. ", ""}, {"该成员是窗口处理过程或callback函数的一个参数，在Windows 3.0和3.1是16位的;在Win32下是32位的. ", ""}, VariableWrap::Upper},
    {SummaryTest::Contains, "POSITION", SummaryValue::None, {"This member sets A value used to denote the position of an element in a collection; used by MFC collection classes.", ""}, {"该成员是一个用来指出集合中元素位置的值，它被MFC集合类使用.", ""}, VariableWrap::Upper},
    {SummaryTest::Contains, "CRect", SummaryValue::None, {"This member sets a CRect value.", ""}, {"该成员是一个CRect值.", ""}, VariableWrap::Upper},
    {SummaryTest::Contains, "CSize", SummaryValue::None, {"This member sets a CSize value.", ""}, {"该成员是一个CSize值.", ""}, VariableWrap::Upper},
    {SummaryTest::Contains, "CPoint", SummaryValue::None, {"This member specify a CPoint value.", ""}, {"该成员指定了一个CPoint值.", ""}, VariableWrap::Upper},
    {SummaryTest::Contains, "long", SummaryValue::None, {"Specify a A 32-bit signed integer.", ""}, {"指定一个32位有符号整数.", ""}, VariableWrap::Upper},
    {SummaryTest::Contains, "LONG", SummaryValue::None, {"Specify a A 32-bit signed integer.", ""}, {"指定一个32位有符号整数.", ""}, VariableWrap::Upper},
    {SummaryTest::Contains, "DWORD", SummaryValue::None, {"This member specify A 32-bit unsigned integer or the address of a segment and its associated offset.", ""}, {"该成员指定了一个32位无符号整数或者与它相关的偏移片段的地址.", ""}, VariableWrap::Upper},
    {SummaryTest::Contains, "float", SummaryValue::None, {"This member specify The float keyword designates a 32-bit floating-point number.", ""}, {"该成员是一个声明32位浮点数的关键字.", ""}, VariableWrap::Upper},
    {SummaryTest::Contains, "FLOAT", SummaryValue::None, {"This member specify The float keyword designates a 32-bit floating-point number.", ""}, {"该成员是一个声明32位浮点数的关键字.", ""}, VariableWrap::Upper},
    {SummaryTest::Contains, "LRESULT", SummaryValue::None, {"Specify A 32-bit value returned from a window procedure or callback function.", ""}, {"指定一个窗口过程或是callback函数的32位返回值.", ""}, VariableWrap::Upper},
    {SummaryTest::Contains, "bool", SummaryValue::None, {"Specify A Boolean value.", ""}, {"指定一个布尔值.", ""}, VariableWrap::Upper},
    {SummaryTest::Contains, "LPSTR", SummaryValue::None, {"Specify A 32-bit pointer to a character string.", ""}, {"指定一个指向字符串的32位指针.", ""}, VariableWrap::Upper},
    {SummaryTest::Contains, "LPTSTR", SummaryValue::None, {"Specify A 32-bit pointer to a character string that is portable for Unicode and DBCS.", ""}, {"指定一个适合Unicode和DBCS的指向字符串的32位指针.", ""}, VariableWrap::Upper},
    {SummaryTest::Contains, "WORD", SummaryValue::None, {"Specify A 16-bit unsigned integer.", ""}, {"指定一个16位无符号整数.", ""}, VariableWrap::Upper},
};
// clang-format on

}  // namespace

// The spans view the constexpr arrays above, which have static storage, so the spans and any row
// pointer taken from them stay valid for the whole program.
std::span<const SummaryRow> FunctionSummaryRows() { return kFunctionRows; }
std::span<const SummaryRow> VariableSummaryRows() { return kVariableRows; }

// Returns a pointer into rows rather than a copy, so the caller must not outlive the storage
// behind rows. This holds for the two tables above. The className argument is passed through for
// the tests that compare against the class name, such as the constructor row in the function
// table.
const SummaryRow* MatchSummaryRow(std::span<const SummaryRow> rows, std::string_view text,
                                  std::string_view className) {
  // A linear scan that stops at the first match, so when several rows would accept the same text
  // only the earliest one counts. For example, with the prefix tests, a function named "GetSize"
  // stops at the "Get" row at the top of the function table and never reaches a later row.
  for (const SummaryRow& row : rows)
    if (RowMatches(row.test, row.key, text, className)) return &row;
  // Also reached at once for an empty span. Callers must expect no row for a name or type that
  // none of the keys accept.
  return nullptr;
}

}  // namespace qs
