# An independent model of the four small-worksheet reports (tests/unit/reports/print_fixture.h): the pane
# texts of each line are written out by hand from the rendering rules, the pages, columns and
# totals are laid out here again. Checks the golden files byte for byte:
#   python3 tests/golden/small_report_model.py tests/golden
import sys
NUL='\0'
def pad(s,n): return (s+' '*n)[:n]
# A never-filled field holds NUL bytes; on paper it is blank, as on the screen.
def blank(s): return s.replace(NUL,' ')
# Control codes: the bytes that were set; NUL bytes were never set and are not sent.
def codes_sent(s): return s.replace(NUL,'')
# hand-composed pane texts (48 chars each)
P1 = {
 1: "USA    "+" "+" 7"+" "+"76"+" "+"0.13"+"  "+" 3"+" "+"85"+" "+"Commemorativ"+" "+"Mint     ",
 2: NUL*7+" "+"  "+" "+"  "+" "+"5.00"+"  "+"12"+" "+"99"+" "+"Definitive  "+" "+NUL*9,
 3: NUL*7+" "+"  "+" "+"  "+" "+"    "+"  "+"  "+" "+"  "+" "+NUL*12+" "+NUL*9,
 4: "USA    "+" "+" 5"+" "+"18"+" "+"0.24"+"  "+"  "+" "+"  "+" "+"Airmail     "+" "+"Used     ",
 5: NUL*7+" "+"  "+" "+"  "+" "+"    "+"  "+"  "+" "+"  "+" "+NUL*12+" "+NUL*9,
 6: NUL*7+" "+"  "+" "+"  "+" "+"    "+"  "+"  "+" "+"  "+" "+NUL*12+" "+NUL*9,
}
P2 = {
 1: "    2"+" "+"      1.50"+"   "+"     0.95"+"   "+"      1.90"+"   "+"  27",
 2: "    1"+" "+" "*10+"   "+"     3.25"+"   "+"      3.25"+"   "+"    ",
 3: " "*48,
 4: "    1"+" "+"1234567.89"+"   "+"150000.00"+"   "+" 150000.00"+"   "+"- 88",
 5: "    3"+" "+" "*10+"   "+"     1.50"+"   "+"      4.50"+"   "+"    ",
 6: " "*5+" "+"     10.00"+"   "+"*"*10+"  "+" "*10+"   "+"**  ",
}
CAT = {1:"     101",2:"     102",3:NUL*8,4:"     12a",5:NUL*8,6:"   40000"}
DESC= {1:"Liberty Bell",2:"Eagle",3:None,4:"Inverted Jenny",5:"No number yet",6:"High number"}
COMMENT={1:"Plate block",2:NUL*20,3:NUL*20,4:"first day cover",5:NUL*20,6:NUL*20}
for d in (P1,P2):
  for k,v in d.items(): assert len(v)==48,(k,len(v))

class W:
  def __init__(s): s.out=''; s.col=0
  def w(s,t):
    s.out+=t; s.col+=sum(1 for c in t if ord(c)>=32)
  def le(s): s.out+='\r\n'; s.col=0
  def at(s,c):
    if s.col<=c-1: s.w(' '*(c-1-s.col))
    else: s.le(); s.w(' '*(c-1))
  def line(s,t): s.w(t); s.le()

B='|'
H1 = pad("Catalog/"+B+" "*20+B+"       "+B+"Issue"+B+"Face "+B+" Acq."+B+" "*12+B+" "*9,78)+"|"+"  #  |Total Purch.|   Market  |   Total    | %  "+"|"
H2 = "Scott # |Description         |Country|Mo Yr|Value|Mo Yr|    Type    |Condition"+"|"+"Owned|   Price    |   Value   |   Value    |Inc."+"|"+"Comment"
assert len(H1)==128 and len(H2)==135
RULE='='*128
def report(first,last,totals,codes):
  o=W(); o.w(codes_sent(codes)); page=[0]; lc=[0]
  def brk():
    if page[0]>0: o.w('\f'); o.le(); o.le()
    page[0]+=1
    o.at(3); o.w("Albumist (1.8)"); o.at(43); o.w("File: SMALL.Stm"); o.at(78); o.w("Date: 12-20-2026")
    o.at(120); o.w("Page: %d "%page[0]); o.le(); o.line(RULE)
    o.line(H1); o.line(H2); o.line(RULE); o.le(); lc[0]=8
  brk()
  for n in range(first,last+1):
    if lc[0]>58: brk()
    desc = pad(DESC[n],20) if DESC[n] is not None else NUL*20
    o.w(blank(CAT[n]+" "+desc)); o.at(31); o.w(blank(P1[n])); o.at(80); o.w(blank(P2[n])); o.w(" "); o.w(blank(COMMENT[n]).strip(' ')); o.le(); lc[0]+=1
  o.le(); o.line(RULE); lc[0]+=2
  if totals:
    if lc[0]>51: brk(); o.le()
    o.w("Grand Totals:"); o.at(84); o.w("1,234,579.39"); o.le(); o.at(96); o.w("  150,009.65"); o.le()
  o.line(RULE)
  return o.out.encode('latin-1')

cases = {
 'small_all.Prt': report(1,6,False,NUL*30),
 'small_all_totals.Prt': report(1,6,True,"\x1bE"+" "*28),
 'small_range_totals.Prt': report(2,4,True,NUL*30),
 'small_range.Prt': report(4,6,False,NUL*30),
}
ok=True
for name,exp in cases.items():
  got=open(sys.argv[1]+'/'+name,'rb').read()
  if got!=exp:
    ok=False
    i=next((i for i in range(min(len(got),len(exp))) if got[i]!=exp[i]),min(len(got),len(exp)))
    print(name,'DIFFERS at',i,'got',got[max(0,i-40):i+40],'\nexp',exp[max(0,i-40):i+40])
  else: print(name,'matches the model')
sys.exit(0 if ok else 1)
