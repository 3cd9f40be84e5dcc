#pragma once
// The printed form of a bill: its lines from the top of the first page, and
// the pages they fill on the printer (66 lines, the last one the form feed).

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "datafiles/bill_heading.h"
#include "frame/printer.h"
#include "report/client_bill.h"

namespace zorp {

constexpr int kPageLines = 66;  // the form feed line included
constexpr int kBillWidth = 80;

struct BillLine {
  std::string text;
  bool keepWithNext = false;  // an entry line stays on the page of its narrative
};

// Where the bill goes: the address lines as stored (those beginning with "@"
// are left out) and the 'RE' line.
struct BillAddress {
  std::array<std::string, 5> lines;
  std::string reLine;
};

// The bill's lines: heading lines centred, "DATE: " with the bill date at
// column 50, the address and 'RE' line, the previous balance, one line per
// entry (with its narrative below it), the category subtotals, derived amounts
// and finance charge, and the new balance.
std::vector<BillLine> billLines(const ClientBill& bill, const BillHeading& heading,
                                const std::string& billDate, const BillAddress& address,
                                const CodeTable& codes, const Categories& categories);

// The first line of a continuation page: the client's name and "CONTINUED".
std::string continuedLine(const ClientBill& bill, const BillAddress& address);

// Puts bills on the printer page by page. Before every page but the first of
// the run, `newPage` runs (the change of paper of single sheets).
class BillPages {
 public:
  BillPages(Printer& printer, std::function<void()> newPage)
      : printer_(printer), newPage_(std::move(newPage)) {}
  // One bill: its pages, each ended by a form feed; a page that is full goes
  // on with `continued` and a blank line on the next one.
  void print(const std::vector<BillLine>& lines, const std::string& continued);
  int pages() const { return pages_; }

 private:
  void startPage();
  void line(const std::string& text);
  void endPage();

  Printer& printer_;
  std::function<void()> newPage_;
  int pages_ = 0;
  int onPage_ = 0;
};

}  // namespace zorp
